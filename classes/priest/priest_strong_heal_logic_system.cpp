/*
 * Takes one strong heal from cast to delivery and lets three caster perks build on it. The heal
 * data is changed in place by the affection buffs and the critical roll; after that it is final,
 * and the echo and the shield are sized from it. The amount is negative, as a heal travels through
 * the damage events, which is why the shield perk flips its sign. The main heal is sent last,
 * after the perks have sent their own events.
 */
#include "classes/priest/priest_strong_heal_logic_system.h"
#include "battle/health_utils.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "ai/boss_components.h"
#include "battle/battle_events.h"
#include "battle/crit_utils.h"
#include "battle/health_components.h"
#include "battle/shield_data.h"
#include "battle/spell_power_factor_component.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "buffs/buff_events.h"
#include "buffs/buff_kind_utils.h"
#include "buffs/buffs_utils.h"
#include "classes/priest/priest_heal_events.h"
#include "classes/priest/priest_heal_utils.h"
#include "classes/priest/priest_perk_components.h"
#include "ecs/ecs.h"
#include "ecs/engine/random_util.h"
#include "platform/log.h"
#include "registry/nodes/ui_battle.h"
#include "skills/cooldown_components.h"
#include "skills/kinds/damage_road.h"
#include "skills/skill_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

void PriestStrongHealLogicSystem::GetDescription(GetDescriptionEvent& e, SkillNode& node) {
    PriestHealUtils::AnswerHealNarrative(e, node.EntityPtr(), node.Get<SpellPowerFactorComponent>().SpellPowerFactor);
}

void PriestStrongHealLogicSystem::UseSkill(ApplySkillEvent& e, SkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    const auto start = PriestHealUtils::StartHeal(e, skill, node.Get<SourceComponent>(),
                                                  node.Get<SpellPowerFactorComponent>().SpellPowerFactor,
                                                  PriestHealProduct::FactorTimesPowerFirst);
    if (!start) return;
    const auto& [caster, target, heal, outgoing, incoming, chain] = *start;

    PriestHealUtils::TellAffectionBuffs<PriestStrongHealAffectEvent>(outgoing, incoming, heal, chain);
    // The roll precedes the perks, so a critical heal carries over into the echo and the shield.
    CritUtils::ApplyCrit(heal, caster, skill);
    // Read once and shared, so the three perks look at the same list of buffs.
    const std::vector<EntityPtr> casterBuffs = BuffsUtils::GetBuffs(caster);
    ApplyHealLowHPUnitPerk(target, *heal, casterBuffs, incoming, chain);
    ApplyAddShieldPerk(target, node, *heal, casterBuffs, chain);
    ApplyFreeResourceAndCooldownPerk(caster, node, casterBuffs);
    target->SendEvent(DealDamageEvent(chain, heal));
}

void PriestStrongHealLogicSystem::ApplyHealLowHPUnitPerk(const EntityPtr& target, const DamageData& heal,
                                                         const std::vector<EntityPtr>& casterBuffs,
                                                         const std::vector<EntityPtr>& targetIncoming,
                                                         const EntityList& chain) {
    const auto* perk = PriestHealUtils::FindPerk<HealLowHPUnitPerkBuffComponent>(casterBuffs);
    if (!perk) return;
    const float powerFactor = perk->PowerFactor;

    EntityPtr weakest;
    // Starts above any real share, so the first measured unit is taken. The strict comparison
    // keeps the earlier unit on a tie: shares 0.6, 0.3, 0.3 pick the second. No threshold applies,
    // so a unit at full health can be picked.
    float lowest = std::numeric_limits<float>::max();
    for (const auto& unitNode : OstrumEcs::Ecs::NodesOf<Nodes::HealthUIConnectingSystem_HealthUnitNode>()) {
        const EntityPtr unit = unitNode->EntityPtr();
        if (unit == target || unit->Has<BossComponent>() || unit->Has<DeadComponent>() ||
            !unit->Has<PartyMemberComponent>())
            continue;
        const auto* health = unit->Get<HealthComponent>();
        const std::optional<float> ratio = health ? HealthUtils::ShareOf(*health) : std::nullopt;
        if (!ratio) continue;
        if (*ratio < lowest) {
            lowest = *ratio;
            weakest = unit;
        }
    }
    if (!weakest) return;

    // A separate object: buffs that rewrite the echo must not alter the main heal, which is still
    // to be sent. A heal of -200 with PowerFactor 0.5 echoes -100.
    const auto echo = std::make_shared<DamageData>(heal * powerFactor);
    DamageRoad::TellBuffs(targetIncoming, echo, chain);
    weakest->SendEvent(DealDamageEvent(chain, echo));
}

void PriestStrongHealLogicSystem::ApplyAddShieldPerk(const EntityPtr& target, SkillNode& node, const DamageData& heal,
                                                     const std::vector<EntityPtr>& casterBuffs, const EntityList& chain) {
    if (!target->Has<PartyMemberComponent>()) return;
    const auto* perk = PriestHealUtils::FindPerk<AddShieldPerkBuffComponent>(casterBuffs);
    if (!perk) return;
    const std::string path = perk->ShieldBuffConfigPath;
    const float factor = perk->FactorShieldSize;

    const EntityPtr skill = node.EntityPtr();
    const EntityPtr shield = PriestHealUtils::CreateFromRecord(path, "Shield perk of " + DamageRoad::NameOf(skill));
    if (!shield) return;
    auto* data = shield->Get<ShieldDataComponent>();
    if (!data) {
        Platform::Log::Error("Shield perk of " + DamageRoad::NameOf(skill) + ": buff \"" + path +
                             "\" has no ShieldDataComponent: no shield");
        // The entity already exists but was never put on a unit, so no buff end would clean it up.
        OstrumEcs::Ecs::RemoveEntity(shield);
        return;
    }
    // Replaces the size from the record: a heal of -200 with FactorShieldSize 0.3 gives 60. It has
    // to be set before UseBuffEvent, since a shield raised from ShieldSize takes the value when
    // the buff joins.
    data->ShieldSize = -heal.Sum() * factor;
    BuffKindUtils::SetSources(shield, chain);
    shield->SendEvent(UseBuffEvent(target, PriestHealUtils::SlotOf(*skill)));
}

void PriestStrongHealLogicSystem::ApplyFreeResourceAndCooldownPerk(const EntityPtr& caster, SkillNode& node,
                                                                   const std::vector<EntityPtr>& casterBuffs) {
    const auto* perk = PriestHealUtils::FindPerk<FreeResourceAndCooldownPerkBuffComponent>(casterBuffs);
    if (!perk) return;
    // One roll decides both the cooldown and the mana.
    if (!RandomUtil::IsPercentChanceSuccessfull(perk->Chance)) return;
    const EntityPtr skill = node.EntityPtr();
    if (auto* cooldown = skill->Get<CooldowningComponent>()) cooldown->TimeLeft = 0.0f;
    // Gives the cost back as a positive change: a ManaCost of 30 sends 30 to the caster.
    if (const auto* cost = skill->Get<ManaCostComponent>())
        caster->SendEvent(ManaChangeEvent(static_cast<float>(cost->ManaCost)));
}

} // namespace Brevane
