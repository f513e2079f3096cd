#pragma once
#include <cstdint>
#include <string>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Skill kinds whose whole effect is on buffs.

// Puts the buff BuffConfigPath on the skill's target.
struct AddBuffSkillComponent : OstrumEcs::Component<AddBuffSkillComponent> {
    static constexpr int16_t TYPE_ID = 334;
    std::string BuffConfigPath;
};
BOOST_DESCRIBE_STRUCT(AddBuffSkillComponent, (), (BuffConfigPath))

// Puts the buff BuffConfigPath on every target of the skill's area.
struct SimpleAoeBuffSkillComponent : OstrumEcs::Component<SimpleAoeBuffSkillComponent> {
    static constexpr int16_t TYPE_ID = 356;
    std::string BuffConfigPath;
};
BOOST_DESCRIBE_STRUCT(SimpleAoeBuffSkillComponent, (), (BuffConfigPath))

// Prolongs the target's buff BuffConfigPath by Duration seconds.
struct AddBuffDurationSkillComponent : OstrumEcs::Component<AddBuffDurationSkillComponent> {
    static constexpr int16_t TYPE_ID = 333;
    std::string BuffConfigPath;
    float Duration = 0.0f;
};
BOOST_DESCRIBE_STRUCT(AddBuffDurationSkillComponent, (), (BuffConfigPath, Duration))

} // namespace Brevane
