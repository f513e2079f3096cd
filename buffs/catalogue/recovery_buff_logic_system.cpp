/*
 * Scales the listed damage types while the buff is applied, and ties a companion buff to its
 * lifetime. The companion depends on a perk component on the source skill, which is looked up
 * through the source chain both when the buff's node appears and when it goes.
 */
#include "buffs/catalogue/recovery_buff_logic_system.h"

#include <string>

#include "buffs/buff_kind_utils.h"
#include "buffs/buffs_utils.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/damage_buffs.h"
#include "buffs/catalogue/recovery_crit_perk_buff_component.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"
#include "skills/skill_components.h"

namespace Brevane::Logic {

using OstrumEcs::EntityPtr;

namespace {

// The skill that applied the buff: the first skill of its chain.
EntityPtr SourceSkillOf(const std::vector<EntityPtr>& sources) {
    // Null links in the chain are passed over, and the order decides: with two skills in it, the
    // earlier one is used.
    for (const EntityPtr& entity : sources)
        if (entity && entity->Has<SkillComponent>()) return entity;
    return nullptr;
}

} // namespace

void RecoveryBuffLogicSystem::AffectOutcomeDamage(DamageDataAffectEvent& e, AppliedBuffNode& node) {
    if (!e.DamageData) return;
    const auto& bonus = node.Get<RecoveryBuffComponent>().DamageBonus;
    for (DamageTypeFloatTuple& entry : e.DamageData->Damages) {
        // A factor multiplies rather than adds: an entry of 10 with factor 1.5 becomes 15. Types
        // missing from the map keep their value.
        const auto factor = bonus.find(entry.DamageType);
        if (factor != bonus.end()) entry.Value = entry.Value * factor->second;
    }
}

void RecoveryBuffLogicSystem::Buff(OstrumEcs::NodeAddedEvent&, AppliedBuffNode& node) {
    const EntityPtr skill = SourceSkillOf(node.Get<SourceComponent>().Sources);
    // Only the companion is given up here; the damage factors do not need the skill.
    if (!skill) {
        Platform::Log::Error("Recovery buff " + DamageRoad::NameOf(node.EntityPtr()) +
                             " has no skill in its source chain: no companion buff");
        return;
    }
    ApplyCritChanceBuff(BuffOwnerUtils::GroupOwnerOf(node), skill);
}

void RecoveryBuffLogicSystem::RevertBuff(OstrumEcs::NodeRemoveEvent&, AppliedBuffNode& node) {
    // No log on this side, since the apply already reports a chain without a skill.
    const EntityPtr skill = SourceSkillOf(node.Get<SourceComponent>().Sources);
    if (skill) UnapplyCritChanceBuff(BuffOwnerUtils::GroupOwnerOf(node), skill);
}

void RecoveryBuffLogicSystem::ApplyCritChanceBuff(const EntityPtr& target, const EntityPtr& sourceSkill) {
    const auto* perk = sourceSkill->Get<RecoveryCritPerkBuffComponent>();
    if (!perk || !target) return;
    BuffsUtils::ApplyBuff(target, perk->BuffConfigPath, BuffKindUtils::ChainOf(sourceSkill));
}

void RecoveryBuffLogicSystem::UnapplyCritChanceBuff(const EntityPtr& target, const EntityPtr& sourceSkill) {
    const auto* perk = sourceSkill->Get<RecoveryCritPerkBuffComponent>();
    if (!perk || !target) return;
    // The companion is found by its config path on the same target, so the path must match the one
    // used to apply it.
    BuffsUtils::EndBuff(target, perk->BuffConfigPath, true);
}

} // namespace Brevane::Logic
