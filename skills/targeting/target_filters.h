#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "battle/coord.h"
#include "battle/unit_class.h"
#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// One step of a target-selection chain each: a filter record's entity carries one of these, and
// a NegativeComponent beside it turns the filters that honour it around. Filters never write to
// their own components, so a cached filter entity can serve every query.

// Keeps the single candidate with the highest aggro.
struct AggroFilterComponent : OstrumEcs::Component<AggroFilterComponent> {
    static constexpr int16_t TYPE_ID = 7;
};
BOOST_DESCRIBE_STRUCT(AggroFilterComponent, (), ())

// Keeps the candidates on the caster's side.
struct AllyFilterComponent : OstrumEcs::Component<AllyFilterComponent> {
    static constexpr int16_t TYPE_ID = 8;
};
BOOST_DESCRIBE_STRUCT(AllyFilterComponent, (), ())

// Keeps the bosses.
struct BossTargetFilterComponent : OstrumEcs::Component<BossTargetFilterComponent> {
    static constexpr int16_t TYPE_ID = 9;
};
BOOST_DESCRIBE_STRUCT(BossTargetFilterComponent, (), ())

// Keeps the candidates carrying one of the named buffs. The list is never written after loading,
// so a clone copying it behaves exactly like one sharing it.
struct BuffedTargetFilterComponent : OstrumEcs::Component<BuffedTargetFilterComponent> {
    static constexpr int16_t TYPE_ID = 10;
    std::vector<std::string> BuffConfigPaths;
};
BOOST_DESCRIBE_STRUCT(BuffedTargetFilterComponent, (), (BuffConfigPaths))

// Keeps every candidate at the smallest hex distance from the caster (or the relaying unit).
struct ClosestFilterComponent : OstrumEcs::Component<ClosestFilterComponent> {
    static constexpr int16_t TYPE_ID = 11;
};
BOOST_DESCRIBE_STRUCT(ClosestFilterComponent, (), ())

// Keeps the unit whose skill application set off a counter spell.
struct CounterTriggerUnitFilterComponent : OstrumEcs::Component<CounterTriggerUnitFilterComponent> {
    static constexpr int16_t TYPE_ID = 12;
};
BOOST_DESCRIBE_STRUCT(CounterTriggerUnitFilterComponent, (), ())

// Lists a candidate once per dispellable buff of the wanted sign.
struct DispellableFilterComponent : OstrumEcs::Component<DispellableFilterComponent> {
    static constexpr int16_t TYPE_ID = 13;
};
BOOST_DESCRIBE_STRUCT(DispellableFilterComponent, (), ())

// Keeps the placeholder units of empty hexes.
struct EmptyHexFilterComponent : OstrumEcs::Component<EmptyHexFilterComponent> {
    static constexpr int16_t TYPE_ID = 14;
};
BOOST_DESCRIBE_STRUCT(EmptyHexFilterComponent, (), ())

// Keeps the candidates at or above (negative: at or below) a share of their maximum health.
struct HPFilterComponent : OstrumEcs::Component<HPFilterComponent> {
    static constexpr int16_t TYPE_ID = 15;
    float HealthPercent = 0.0f; // percent of maximum health
};
BOOST_DESCRIBE_STRUCT(HPFilterComponent, (), (HealthPercent))

// Keeps the boss's current main target.
struct MainTargetFilterComponent : OstrumEcs::Component<MainTargetFilterComponent> {
    static constexpr int16_t TYPE_ID = 16;
};
BOOST_DESCRIBE_STRUCT(MainTargetFilterComponent, (), ())

// Keeps the single candidate with the most health (or the highest share of it).
struct MaxHPFilterComponent : OstrumEcs::Component<MaxHPFilterComponent> {
    static constexpr int16_t TYPE_ID = 17;
    bool IsPercent = false;
};
BOOST_DESCRIBE_STRUCT(MaxHPFilterComponent, (), (IsPercent))

// Keeps the single candidate with the least health (or the lowest share of it).
struct MinHPFilterComponent : OstrumEcs::Component<MinHPFilterComponent> {
    static constexpr int16_t TYPE_ID = 18;
    bool IsPercent = false;
};
BOOST_DESCRIBE_STRUCT(MinHPFilterComponent, (), (IsPercent))

// Keeps the player's own unit.
struct PlayerFilterComponent : OstrumEcs::Component<PlayerFilterComponent> {
    static constexpr int16_t TYPE_ID = 19;
};
BOOST_DESCRIBE_STRUCT(PlayerFilterComponent, (), ())

// Picks Count distinct candidates at random; gives nothing when fewer than Minimum are offered.
struct RandomFilterComponent : OstrumEcs::Component<RandomFilterComponent> {
    static constexpr int16_t TYPE_ID = 20;
    std::optional<int32_t> Minimum;
    int32_t Count = 0;

    RandomFilterComponent() = default;
    RandomFilterComponent(int32_t count, std::optional<int32_t> minimum) : Minimum(minimum), Count(count) {}
};
BOOST_DESCRIBE_STRUCT(RandomFilterComponent, (), (Minimum, Count))

// Keeps the caster itself.
struct SelfFilterComponent : OstrumEcs::Component<SelfFilterComponent> {
    static constexpr int16_t TYPE_ID = 21;
};
BOOST_DESCRIBE_STRUCT(SelfFilterComponent, (), ())

// Keeps the candidates standing on one of the listed hexes (column X, row Y; Z is not compared).
struct SpecificPlaceFilterComponent : OstrumEcs::Component<SpecificPlaceFilterComponent> {
    static constexpr int16_t TYPE_ID = 22;
    std::vector<Coord> Coords;
};
BOOST_DESCRIBE_STRUCT(SpecificPlaceFilterComponent, (), (Coords))

// Keeps summoned units.
struct SummonFilterComponent : OstrumEcs::Component<SummonFilterComponent> {
    static constexpr int16_t TYPE_ID = 23;
};
BOOST_DESCRIBE_STRUCT(SummonFilterComponent, (), ())

// Keeps totems.
struct TotemFilterComponent : OstrumEcs::Component<TotemFilterComponent> {
    static constexpr int16_t TYPE_ID = 24;
};
BOOST_DESCRIBE_STRUCT(TotemFilterComponent, (), ())

// Keeps the candidates of one unit class (negative: of any other class).
struct UnitClassFilterComponent : OstrumEcs::Component<UnitClassFilterComponent> {
    static constexpr int16_t TYPE_ID = 25;
    Brevane::UnitClass UnitClass = Brevane::UnitClass::Tank;
};
BOOST_DESCRIBE_STRUCT(UnitClassFilterComponent, (), (UnitClass))

// Put on the target of the skill application that set off a counter spell, for as long as the
// counter skill is being used, so that the counter-trigger filter can pick or avoid that unit.
struct CounterUnitTriggerMarkerComponent : OstrumEcs::Component<CounterUnitTriggerMarkerComponent> {
    static constexpr int16_t TYPE_ID = 39;
};
BOOST_DESCRIBE_STRUCT(CounterUnitTriggerMarkerComponent, (), ())

} // namespace Brevane
