#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Buffs that sit in a skill's buff group and shift that skill's numbers while they last; the
// skill entity that owns the group is the one they change, and the end of the buff takes the
// same amount away again.

// Adds DispelPowerDelta to the owning dispel skill's dispel power.
struct DispelPowerBuffComponent : OstrumEcs::Component<DispelPowerBuffComponent> {
    static constexpr int16_t TYPE_ID = 131;
    int32_t DispelPowerDelta = 0;
};
BOOST_DESCRIBE_STRUCT(DispelPowerBuffComponent, (), (DispelPowerDelta))

// Adds CastTimeDelta seconds to the owning skill's cast duration.
struct SkillCastTimeBuffComponent : OstrumEcs::Component<SkillCastTimeBuffComponent> {
    static constexpr int16_t TYPE_ID = 134;
    float CastTimeDelta = 0.0f;
};
BOOST_DESCRIBE_STRUCT(SkillCastTimeBuffComponent, (), (CastTimeDelta))

// Raises the owning skill's maximum and initial charge counts.
struct SkillChargeBuffComponent : OstrumEcs::Component<SkillChargeBuffComponent> {
    static constexpr int16_t TYPE_ID = 135;
    int32_t MaxChargesDelta = 0;
    int32_t InitialChargesDelta = 0;
};
BOOST_DESCRIBE_STRUCT(SkillChargeBuffComponent, (), (MaxChargesDelta, InitialChargesDelta))

// Adds CooldownDelta seconds to the owning skill's cooldown time.
struct SkillCooldownBuffComponent : OstrumEcs::Component<SkillCooldownBuffComponent> {
    static constexpr int16_t TYPE_ID = 136;
    float CooldownDelta = 0.0f;
};
BOOST_DESCRIBE_STRUCT(SkillCooldownBuffComponent, (), (CooldownDelta))

// Adds ManaCostDelta to the owning skill's mana cost.
struct SkillManaCostBuffComponent : OstrumEcs::Component<SkillManaCostBuffComponent> {
    static constexpr int16_t TYPE_ID = 137;
    int32_t ManaCostDelta = 0;
};
BOOST_DESCRIBE_STRUCT(SkillManaCostBuffComponent, (), (ManaCostDelta))

} // namespace Brevane
