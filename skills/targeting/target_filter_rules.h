#pragma once
#include <vector>

#include "ecs/entity.h"
#include "skills/targeting/target_filters.h"

namespace Brevane {

// What a filter step sees: the current target list, the unit the query is made for, the unit that
// relays it (tick buffs only) and whether the filter record carries NegativeComponent.
struct FilterQuery {
    const std::vector<OstrumEcs::EntityPtr>& Targets;
    const OstrumEcs::EntityPtr& Caster;
    const OstrumEcs::EntityPtr& Retranslator;
    bool Negative = false;
};

// The rule of each target filter. A rule either adds to the result or replaces it; filters that
// do not honour NegativeComponent ignore FilterQuery::Negative. Targets lacking what a rule
// measures are skipped. No rule keeps state or writes to a target.
class TargetFilterRules {
public:
    using TargetList = std::vector<OstrumEcs::EntityPtr>;

    // Replaces: Count distinct targets drawn at random (one draw, duplicates weighing more, when
    // Count is 1); nothing when fewer than Minimum are offered.
    static void Random(const RandomFilterComponent& filter, const FilterQuery& q, TargetList& result);
    // Replaces: the placeholder units of empty hexes.
    static void EmptyHex(const FilterQuery& q, TargetList& result);
    // Replaces: the unit whose skill application set off a counter spell (negative: the others).
    static void CounterTriggerUnit(const FilterQuery& q, TargetList& result);
    // Adds: every target at the smallest hex distance from the retranslator, else the caster. A
    // new smaller distance clears what the result held so far. Nothing without a reference hex.
    static void Closest(const FilterQuery& q, TargetList& result);
    // Adds: targets whose share of maximum health is at least (negative: at most) the threshold.
    static void HP(const HPFilterComponent& filter, const FilterQuery& q, TargetList& result);
    // Adds: targets carrying one of the named buffs (negative: none of them).
    static void BuffedTarget(const BuffedTargetFilterComponent& filter, const FilterQuery& q, TargetList& result);
    static void Summon(const FilterQuery& q, TargetList& result);
    static void Totem(const FilterQuery& q, TargetList& result);
    // Adds: the first target with the greatest aggro.
    static void Aggro(const FilterQuery& q, TargetList& result);
    static void BossTarget(const FilterQuery& q, TargetList& result);
    // Replaces: the target with the most health, ties broken by a random start of the walk.
    static void MaxHP(const MaxHPFilterComponent& filter, const FilterQuery& q, TargetList& result);
    // Adds: each target once per dispellable positive (negative: harmful) buff it carries.
    static void Dispellable(const FilterQuery& q, TargetList& result);
    // Adds: targets on the caster's side (negative: the other side). An absent caster is not a
    // party member.
    static void Ally(const FilterQuery& q, TargetList& result);
    // Replaces: the target with the least health, ties broken by a random start of the walk.
    static void MinHP(const MinHPFilterComponent& filter, const FilterQuery& q, TargetList& result);
    // Adds: the caster itself (negative: everyone else). An absent caster matches nobody.
    static void Self(const FilterQuery& q, TargetList& result);
    // Adds: the player's own unit (negative: the others).
    static void Player(const FilterQuery& q, TargetList& result);
    // Adds: the boss's main target (negative: the others).
    static void MainTarget(const FilterQuery& q, TargetList& result);
    // Adds: targets on one of the listed hexes, Z not compared (negative: targets on the field on
    // none of them).
    static void SpecificPlace(const SpecificPlaceFilterComponent& filter, const FilterQuery& q, TargetList& result);
    // Adds: targets of the filter's class (negative: of another class); classless ones never.
    static void UnitClass(const UnitClassFilterComponent& filter, const FilterQuery& q, TargetList& result);
};

} // namespace Brevane
