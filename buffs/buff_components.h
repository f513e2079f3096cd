#pragma once
#include <cstdint>
#include <string>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "ecs/group.h"
#include "registry/component_ids.h"

namespace Brevane {

// What every buff is made of. A buff sits on an owner (a unit, or a skill whose values it changes)
// exactly while it is a member of the owner's buff group.

// Marks the entity as a buff. Priority orders the owner's affection buffs, lowest first;
// ContiniousVfxPath names an effect shown on the owner while the buff is applied (empty: none).
struct BuffComponent : OstrumEcs::Component<BuffComponent> {
    static constexpr int16_t TYPE_ID = 45;
    int32_t Priority = 0;
    std::string ContiniousVfxPath;
};
BOOST_DESCRIBE_STRUCT(BuffComponent, (), (Priority, ContiniousVfxPath))

// The buff group of a unit or skill. A buff joins a group by receiving a child copy of the owner's
// component (same group id, not the owner); a cloned unit or skill owns a new group of its own.
struct BuffGroupComponent : OstrumEcs::GroupComponentOf<BuffGroupComponent> {
    static constexpr int16_t TYPE_ID = 46;
    using GroupComponentOf::GroupComponentOf;
};
BOOST_DESCRIBE_STRUCT(BuffGroupComponent, (), ())

// Lifetime of a timed buff in seconds of game time: the full Duration (the caster's bonus is added
// when the timer starts) and the CurrentDuration left.
struct DurationComponent : OstrumEcs::Component<DurationComponent> {
    static constexpr int16_t TYPE_ID = 74;
    float Duration = 0.0f;
    float CurrentDuration = 0.0f;
};
BOOST_DESCRIBE_STRUCT(DurationComponent, (), (Duration, CurrentDuration))

// Marker: the buff is consulted, by priority, for heals, damage and skills aimed at its owner.
struct IncomeAffectionBuffComponent : OstrumEcs::Component<IncomeAffectionBuffComponent> {
    static constexpr int16_t TYPE_ID = 61;
};
BOOST_DESCRIBE_STRUCT(IncomeAffectionBuffComponent, (), ())

// Marker: the buff is consulted, by priority, for heals, damage and skills of its owner.
struct OutcomeAffectionBuffComponent : OstrumEcs::Component<OutcomeAffectionBuffComponent> {
    static constexpr int16_t TYPE_ID = 64;
};
BOOST_DESCRIBE_STRUCT(OutcomeAffectionBuffComponent, (), ())

// Marker: a harmful buff (a debuff). On a filter record it turns the filter around.
struct NegativeComponent : OstrumEcs::Component<NegativeComponent> {
    static constexpr int16_t TYPE_ID = 63;
};
BOOST_DESCRIBE_STRUCT(NegativeComponent, (), ())

// Marker: a beneficial buff.
struct PositiveComponent : OstrumEcs::Component<PositiveComponent> {
    static constexpr int16_t TYPE_ID = 65;
};
BOOST_DESCRIBE_STRUCT(PositiveComponent, (), ())

// Marker: a dispel may remove stacks of this buff.
struct DispelableComponent : OstrumEcs::Component<DispelableComponent> {
    static constexpr int16_t TYPE_ID = 59;
};
BOOST_DESCRIBE_STRUCT(DispelableComponent, (), ())

// Marker: the buff ends when its owner dies.
struct RemovableOnDeathComponent : OstrumEcs::Component<RemovableOnDeathComponent> {
    static constexpr int16_t TYPE_ID = 66;
};
BOOST_DESCRIBE_STRUCT(RemovableOnDeathComponent, (), ())

// Marker: the buff is also shown on the hero and boss buff panels.
struct SpecialPlayerVisibleBuffComponent : OstrumEcs::Component<SpecialPlayerVisibleBuffComponent> {
    static constexpr int16_t TYPE_ID = 70;
};
BOOST_DESCRIBE_STRUCT(SpecialPlayerVisibleBuffComponent, (), ())

// Marker: on a totem owner the buff's remaining time is shown on the totem's health bars.
struct LifeDurationUIBuffComponent : OstrumEcs::Component<LifeDurationUIBuffComponent> {
    static constexpr int16_t TYPE_ID = 126;
};
BOOST_DESCRIBE_STRUCT(LifeDurationUIBuffComponent, (), ())

// Marker: a new buff that holds it once the existing buffs have been told of it is not applied.
struct CancelledComponent : OstrumEcs::Component<CancelledComponent> {
    static constexpr int16_t TYPE_ID = 57;
};
BOOST_DESCRIBE_STRUCT(CancelledComponent, (), ())

} // namespace Brevane
