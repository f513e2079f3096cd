#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Stat buffs whose amounts live in a value component of the same record (BonusDurationComponent,
// OnApplyCooldownDecreasingComponent), and the spell power buff of a skill.

// Marker of the buff-duration bonus kind; the amount is the record's BonusDurationComponent.
struct DurationBonusBuffComponent : OstrumEcs::Component<DurationBonusBuffComponent> {
    static constexpr int16_t TYPE_ID = 132;
};
BOOST_DESCRIBE_STRUCT(DurationBonusBuffComponent, (), ())

// Marker of the kind that lets a skill's use cut other skills' cooldowns; the cuts are the record's
// OnApplyCooldownDecreasingComponent.
struct OnApplyCooldownDecreasingBuffComponent : OstrumEcs::Component<OnApplyCooldownDecreasingBuffComponent> {
    static constexpr int16_t TYPE_ID = 133;
};
BOOST_DESCRIBE_STRUCT(OnApplyCooldownDecreasingBuffComponent, (), ())

// Adds FactorDelta to the spell power factor of the skill that owns the buff group.
struct SpellPowerFactorBuffComponent : OstrumEcs::Component<SpellPowerFactorBuffComponent> {
    static constexpr int16_t TYPE_ID = 138;
    float FactorDelta = 0.0f;
};
BOOST_DESCRIBE_STRUCT(SpellPowerFactorBuffComponent, (), (FactorDelta))

} // namespace Brevane
