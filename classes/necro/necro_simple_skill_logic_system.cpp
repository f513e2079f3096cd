/*
 * Performs the blood heal: one unit is healed and other party members pay for it with their own
 * health. A cast takes a snapshot of the units, builds the heal, derives the cost from it after
 * the critical roll, evens out health ratios and lets golems pay if the caster has those perks,
 * and then splits what is left. Heals are negative and damage is positive here, so a negative
 * damage factor turns the heal into a cost. The order matters, since several steps send events
 * that can change health or remove units.
 */
#include "classes/necro/necro_simple_skill_logic_system.h"
#include "battle/health_utils.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/crit_utils.h"
#include "battle/health_components.h"
#include "battle/spell_power_factor_component.h"
#include "battle/unit_class.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "battle/vitals_events.h"
#include "classes/healer_heal_utils.h"
#include "classes/necro/necro_heal_utils.h"
#include "classes/necro/necro_perk_components.h"
#include "classes/necro/necro_skills.h"
#include "classes/shaman/totem_component.h"
#include "ecs/ecs.h"
#include "meta/unit_class_components.h"
#include "platform/log.h"
#include "registry/nodes/battle.h"
#include "skills/kinds/damage_road.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

// The units that take part in the running battle, the boss included, in the node map's order.
std::vector<EntityPtr> UnitList() {
    std::vector<EntityPtr> units;
    for (const auto& node : OstrumEcs::Ecs::NodesOf<Nodes::EndBattleSystem_ActiveUnitNode>()) {
        const EntityPtr unit = node->EntityPtr();
        // Units left out here are not healed, evened out or counted among the sharers.
        if (unit->Has<DeadComponent>() || unit->Has<TotemComponent>() || unit->Has<EmptyUnitComponent>()) continue;
        units.push_back(unit);
    }
    return units;
}

bool IsRune(const EntityPtr& unit) {
    const auto* unitClass = unit->Get<UnitClassComponent>();
    // A unit without a class is no rune and gets the ordinary heal.
    if (!unitClass) return false;
    return unitClass->UnitClass == UnitClass::Rune_1 || unitClass->UnitClass == UnitClass::Rune_2 ||
           unitClass->UnitClass == UnitClass::Rune_3;
}

// Moves every listed unit's health `factor` of the way towards the list's common health ratio.
// A unit without health to measure (MaxHealth 0) takes no part.
void EqualiseBlood(const std::vector<EntityPtr>& units, float factor, const EntityList& chain,
                   const EntityPtr& skill) {
    std::vector<EntityPtr> measured;
    float current = 0.0f;
    float max = 0.0f;
    for (const EntityPtr& unit : units) {
        const auto* health = unit->Get<HealthComponent>();
        if (!health) continue;
        if (!(health->MaxHealth > 0.0f)) {
            Platform::Log::Info("Blood heal " + DamageRoad::NameOf(skill) + ": " + DamageRoad::NameOf(unit) +
                                " has no maximum health and takes no part in equal blood");
            continue;
        }
        measured.push_back(unit);
        current += health->CurrentHealth;
        max += health->MaxHealth;
    }
    // Past this point max is above zero, so the ratio can be computed.
    if (measured.empty()) return;
    // Taken once before the changes, so gains and losses balance. With 50 of 100 and 300 of 300
    // health the ratio is 350 / 400 = 0.875; at factor 1 the first unit gains 37.5 and the second
    // loses 37.5.
    const float ratio = current / max;
    for (const EntityPtr& unit : measured) {
        if (!unit->IsRegistered()) continue; // removed by an earlier change
        const auto* health = unit->Get<HealthComponent>();
        const std::optional<float> share = health ? HealthUtils::ShareOf(*health) : std::nullopt;
        if (!share) continue;
        const float delta = health->MaxHealth * (factor * (ratio - *share));
        unit->SendEvent(HealthChangeEvent(chain, delta, false, true));
    }
}

// Golems pay the cost first, one after the other, each as much as its health allows; answers the
// rest, no longer critical.
DamageDataPtr GolemsPay(DamageDataPtr cost, const EntityList& chain) {
    std::vector<EntityPtr> golems;
    for (const auto& node : OstrumEcs::Ecs::NodesOf<NecroSimpleSkillLogicSystem::GolemNode>())
        golems.push_back(node->EntityPtr());
    // A cost of 100 against golems with 30 and 200 health takes 30 from the first and 70 from the
    // second, leaving 0. A golem after them is still sent a change of zero.
    for (const EntityPtr& golem : golems) {
        // A cost without damages has no front entry to take a payment from.
        if (cost->Damages.empty()) break;
        if (!golem->IsRegistered()) continue;
        const auto* health = golem->Get<HealthComponent>();
        const DamageTypeFloatTuple first = cost->Damages.front();
        // A cost that heals takes nothing from a golem.
        const float payment = std::max(0.0f, std::min(health ? health->CurrentHealth : 0.0f, first.Value));
        // A new object is made for each payment, so the cost object passed in stays as it was.
        cost = std::make_shared<DamageData>(first.DamageType, first.Value - payment, false);
        golem->SendEvent(HealthChangeEvent(chain, -payment, false, true));
    }
    return cost;
}

} // namespace

void NecroSimpleSkillLogicSystem::UseSkill(ApplySkillEvent& e, SkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    const SourceComponent& source = node.Get<SourceComponent>();
    const EntityPtr caster = NecroHealUtils::CasterOf(e.Caster, source);
    if (!caster) {
        Platform::Log::Error("Blood heal " + DamageRoad::NameOf(skill) + " has no caster: it does nothing");
        return;
    }
    const EntityPtr target = e.Target;
    if (!target) {
        Platform::Log::Error("Blood heal " + DamageRoad::NameOf(skill) + " is applied with no target");
        return;
    }
    // Ends before anything is built or paid, so a dead target costs nobody health.
    if (target->Has<DeadComponent>()) return;

    // Snapshots: a payment can kill a payer and change the node maps.
    const std::vector<EntityPtr> units = UnitList();
    const DamageDataPtr heal =
        HealerHealUtils::GetDamageDataWithItemBonuses(node.Get<SpellPowerFactorComponent>().SpellPowerFactor, caster, skill);
    if (!heal) return;
    const EntityList chain = DamageRoad::ChainWithSkill(source, skill);
    // Told before the cost is derived, so what these buffs do to the heal carries over to the
    // cost.
    DamageRoad::TellBuffs(DamageRoad::AffectionBuffsOf(caster, false), heal, chain);

    const auto* safeBlood = caster->Get<SafeBloodPerkComponent>();
    const float bloodDelta = safeBlood ? safeBlood->BloodFactorDelta : 0.0f;
    const DamageDataPtr critical = CritUtils::ApplyCrit(heal, caster, skill);
    // With a damage factor of -0.5 and a perk delta of -0.2 the factor becomes -0.3: a heal of
    // -1000 then costs 300 instead of 500.
    DamageDataPtr cost =
        std::make_shared<DamageData>(*critical * (node.Get<NecroSimpleSkillComponent>().DamageFactor - bloodDelta));

    const int32_t n = static_cast<int32_t>(units.size());
    // Counts the units that do not share: the healed one, and the caster when it is another unit.
    const int32_t k = target == caster ? 1 : 2;

    // Works on the health before this heal, and also runs for a rune target, which then gets no
    // heal and causes no cost.
    if (const auto* equal = caster->Get<EqualBloodPerkComponent>()) EqualiseBlood(units, equal->Factor, chain, skill);
    if (IsRune(target)) return;
    if (caster->Has<GolemSacrificePerkComponent>()) cost = GolemsPay(cost, chain);

    // With no one left to share it (the caster or the target outside the list) nobody pays.
    const bool shared = n - k > 0;
    if (!shared)
        Platform::Log::Info("Blood heal " + DamageRoad::NameOf(skill) + " on " + DamageRoad::NameOf(target) +
                            ": no unit shares the cost (" + std::to_string(n) + " listed): nobody pays");
    // Six listed units and a heal on someone else leave 6 - 2 = 4, so a cost of 200 gives shares
    // of 50. The empty data used otherwise avoids dividing by zero or by a negative count.
    const DamageData share = shared ? *cost / static_cast<float>(n - k) : DamageData();

    // The heal is dealt from this loop too, even when nobody shares the cost, so a target outside
    // the snapshot gets none.
    for (const EntityPtr& unit : units) {
        if (!unit->IsRegistered()) continue; // removed by an earlier payment
        // A caster healing someone else pays no share; one healing itself goes on to the branch
        // below.
        if (unit == caster && caster != target) continue;
        if (unit == target) {
            // The target's own buffs act on a copy after the cost was fixed, so they can change
            // what it receives but not what the others pay.
            const DamageDataPtr healCopy = critical->Clone();
            DamageRoad::TellBuffs(DamageRoad::AffectionBuffsOf(unit, true), healCopy, chain);
            unit->SendEvent(DealDamageEvent(chain, healCopy));
            continue;
        }
        if (!shared || !unit->Has<PartyMemberComponent>() || share.Damages.empty()) continue;
        // Each payer gets its own copy, so the buffs of one do not alter what the next one pays.
        const DamageDataPtr payment = std::make_shared<DamageData>(share);
        // Shares up to 0.9 are dropped before the payer's buffs see them: a cost of 3 split by 4
        // gives 0.75 and is not dealt.
        if (!(payment->Damages.front().Value > 0.9f)) continue;
        DamageRoad::TellBuffs(DamageRoad::AffectionBuffsOf(unit, true), payment, chain);
        unit->SendEvent(DealDamageEvent(chain, payment));
    }
}

// The owner's perks are not looked up for these numbers. A spell power factor of -1.5 on a hero
// power of 200 is passed as 300, and a damage factor of -0.4 as a cost of 40.
void NecroSimpleSkillLogicSystem::GetDescription(GetDescriptionEvent& e, SkillNode& node) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const EntityPtr skill = node.EntityPtr();
    const std::optional<float> power = NecroHealUtils::OwnerHeroPower(*skill);
    if (!power) return; // no hero owns the skill: the plain key answers
    const float heal = std::fabs(node.Get<SpellPowerFactorComponent>().SpellPowerFactor * *power);
    const float cost = node.Get<NecroSimpleSkillComponent>().DamageFactor * -100.0f;
    NecroHealUtils::AnswerNarrative(e, skill, {static_cast<double>(heal), static_cast<double>(cost)});
}

} // namespace Brevane
