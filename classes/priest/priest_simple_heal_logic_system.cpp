/*
 * Carries one simple heal from cast to the event that lands it, and runs two perks beside it.
 * StartHeal supplies the heal data and both buff lists; buffs and the critical roll then change
 * that one data object in place, and DealDamageEvent delivers it. The perks are not given the
 * amount: one leaves a bonus buff for a later heal, the other may add a heal-over-time buff. Their
 * place matters, because a repeat bonus has to count before it is ended.
 */
#include "classes/priest/priest_simple_heal_logic_system.h"

#include <cmath>
#include <optional>
#include <string>

#include "battle/crit_utils.h"
#include "battle/self_component.h"
#include "battle/spell_power_factor_component.h"
#include "buffs/buff_events.h"
#include "buffs/buff_kind_utils.h"
#include "buffs/buff_skill_kinds.h"
#include "buffs/buffs_utils.h"
#include "classes/priest/priest_heal_events.h"
#include "classes/priest/priest_heal_skills.h"
#include "classes/priest/priest_heal_utils.h"
#include "classes/priest/priest_hot_skills.h"
#include "classes/priest/priest_perk_components.h"
#include "ecs/ecs.h"
#include "ecs/engine/random_util.h"
#include "ecs/group.h"
#include "items/equipment_components.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"
#include "skills/skill_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

void PriestSimpleHealLogicSystem::GetDescription(GetDescriptionEvent& e, SkillNode& node) {
    PriestHealUtils::AnswerHealNarrative(e, node.EntityPtr(), node.Get<SpellPowerFactorComponent>().SpellPowerFactor);
}

void PriestSimpleHealLogicSystem::GetPotentialHeal(GetPotentialHealEvent&, SkillNode&) {}

void PriestSimpleHealLogicSystem::UseSkill(ApplySkillEvent& e, SkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    const auto start = PriestHealUtils::StartHeal(e, skill, node.Get<SourceComponent>(),
                                                  node.Get<SpellPowerFactorComponent>().SpellPowerFactor,
                                                  PriestHealProduct::BonusTimesPowerFirst);
    if (!start) return;
    const auto& [caster, target, heal, outgoing, incoming, chain] = *start;

    // Must come before ApplyRepeatBonusPerk, which ends the bonus buff that may multiply this very
    // heal; the other way round the bonus would be lost.
    PriestHealUtils::TellAffectionBuffs<PriestSimpleHealAffectEvent>(outgoing, incoming, heal, chain);
    ApplyRepeatBonusPerk(target, node);
    ApplyAddHotPerk(caster, target, node, BuffsUtils::GetBuffs(caster));
    CritUtils::ApplyCrit(heal, caster, skill);
    target->SendEvent(DealDamageEvent(chain, heal));
}

void PriestSimpleHealLogicSystem::ApplyRepeatBonusPerk(const EntityPtr& target, SkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    const auto* perk = skill->Get<PriestSimpleHealRepeatBonusSkillBuffComponent>();
    if (!perk) return;
    // Copied, because the end event below may change entities while the path is still needed.
    const std::string path = perk->RepeatBonusBuffConfigPath;

    // At most one repeat bonus is in play: whichever is out ends, and a heal on its own unit only
    // uses it up.
    if (const auto applied = OstrumEcs::Ecs::FirstNode<Nodes::PriestSimpleHealRepeatBonusBuffLogicSystem_AppliedBuffNode>()) {
        const EntityPtr bonus = applied->EntityPtr();
        const EntityPtr owner = OstrumEcs::EcsGroupController::GetGroupOwner(applied->Get<BuffGroupComponent>());
        bonus->SendEvent(EndBuffEvent(false, false));
        // Heals on A, A, A give a bonus, use it up, then give one again. A heal on B while A holds
        // the bonus ends it on A and puts a new one on B.
        if (owner == target) return;
    }
    const EntityPtr buff = PriestHealUtils::CreateFromRecord(path, "Repeat bonus of " + DamageRoad::NameOf(skill));
    if (!buff) return;
    buff->SendEvent(UseBuffEvent(target, PriestHealUtils::SlotOf(*skill)));
}

namespace {

// The caster's own skill made from the record, else the cache's entity for it.
EntityPtr HotSkillOf(const EntityPtr& caster, const std::string& path, bool& isFromCache) {
    // Tells the caller whether the entity came from the cache and so has to be released after use.
    isFromCache = false;
    if (const auto* group = caster->Get<SkillsGroupComponent>()) {
        EntityPtr owned;
        OstrumEcs::EcsGroupController::GetGrouppedEntities(*group).ForEach([&](uint64_t, const EntityPtr& member) {
            // The walk has no early exit, so the check on owned keeps the first match when several
            // members share the path.
            if (!owned && member && member->Has<SkillComponent>() && member->ConfigPath && *member->ConfigPath == path)
                owned = member;
        });
        if (owned) return owned;
    }
    isFromCache = true;
    return BuffKindUtils::FetchFromCache(path, "Add-HoT perk");
}

} // namespace

void PriestSimpleHealLogicSystem::ApplyAddHotPerk(const EntityPtr& caster, const EntityPtr& target, SkillNode& node,
                                                  const std::vector<EntityPtr>& casterBuffs) {
    const auto* perk = PriestHealUtils::FindPerk<AddHotPerkBuffComponent>(casterBuffs);
    if (!perk) return;
    const std::string skillPath = perk->SkillConfigPath;
    if (!RandomUtil::IsPercentChanceSuccessfull(perk->Chance)) return;

    const EntityPtr heal = node.EntityPtr();
    bool isFromCache = false;
    const EntityPtr hotSkill = HotSkillOf(caster, skillPath, isFromCache);
    if (!hotSkill) return;
    const auto* hot = hotSkill->Get<PriestHotSkillComponent>();
    const auto* addBuff = hotSkill->Get<AddBuffSkillComponent>();
    std::optional<std::string> buffPath;
    // PriestHotSkillComponent wins when the skill holds both components.
    if (hot)
        buffPath = hot->BuffConfigPath;
    else if (addBuff)
        buffPath = addBuff->BuffConfigPath;
    // A plain buff skill takes the heal's slot. A heal-over-time skill lends its own slot only if
    // it is equipped and the heal has SelfComponent; otherwise the slot stays empty.
    std::optional<Slot> slot;
    if (!hot)
        slot = PriestHealUtils::SlotOf(*heal);
    else if (hotSkill->Has<EquippedComponent>() && heal->Has<SelfComponent>())
        slot = PriestHealUtils::SlotOf(*hotSkill);
    // Path and slot have been copied out by now, so the cached entity can be released, and doing
    // it before the check below covers the error return too.
    if (isFromCache) BuffKindUtils::ReleaseAfterUse(hotSkill, skillPath);
    if (!buffPath) {
        Platform::Log::Error("Add-HoT perk: skill \"" + skillPath +
                             "\" holds neither PriestHotSkillComponent nor AddBuffSkillComponent: no heal over time");
        return;
    }

    const EntityPtr buff = PriestHealUtils::CreateFromRecord(*buffPath, "Add-HoT perk of " + DamageRoad::NameOf(heal));
    if (!buff) return;
    // The chain names the heal as the source skill, not the skill the buff's path was taken from.
    BuffKindUtils::SetSources(buff, DamageRoad::ChainWithSkill(node.Get<SourceComponent>(), heal));
    buff->SendEvent(UseBuffEvent(target, slot));
}

} // namespace Brevane
