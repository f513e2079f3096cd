#pragma once
#include <cstdint>
#include <string>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// The Priest's single-target direct heals and the repeat-bonus perk of the simple heal.

// Marks a simple heal skill.
struct PriestSimpleHealSkillComponent : OstrumEcs::Component<PriestSimpleHealSkillComponent> {
    static constexpr int16_t TYPE_ID = 381;
};
BOOST_DESCRIBE_STRUCT(PriestSimpleHealSkillComponent, (), ())

// Marks a strong heal skill.
struct PriestStrongHealSkillComponent : OstrumEcs::Component<PriestStrongHealSkillComponent> {
    static constexpr int16_t TYPE_ID = 382;
};
BOOST_DESCRIBE_STRUCT(PriestStrongHealSkillComponent, (), ())

// The repeat-bonus buff on a unit: the factor by which the next simple heal on it grows.
struct PriestSimpleHealRepeatBonusBuffComponent : OstrumEcs::Component<PriestSimpleHealRepeatBonusBuffComponent> {
    static constexpr int16_t TYPE_ID = 264;
    float HealBonusFactor = 0.0f;
};
BOOST_DESCRIBE_STRUCT(PriestSimpleHealRepeatBonusBuffComponent, (), (HealBonusFactor))

// On the simple heal skill while the repeat-bonus perk is held: the repeat-bonus buff to apply.
struct PriestSimpleHealRepeatBonusSkillBuffComponent
    : OstrumEcs::Component<PriestSimpleHealRepeatBonusSkillBuffComponent> {
    static constexpr int16_t TYPE_ID = 265;
    std::string RepeatBonusBuffConfigPath;
};
BOOST_DESCRIBE_STRUCT(PriestSimpleHealRepeatBonusSkillBuffComponent, (), (RepeatBonusBuffConfigPath))

} // namespace Brevane
