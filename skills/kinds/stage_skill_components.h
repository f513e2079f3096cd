#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Switches the target unit to stage Stage.
struct ChangeStageSkillComponent : OstrumEcs::Component<ChangeStageSkillComponent> {
    static constexpr int16_t TYPE_ID = 340;
    int32_t Stage = 0;
};
BOOST_DESCRIBE_STRUCT(ChangeStageSkillComponent, (), (Stage))

// Switches the target unit to stage Stage; the rotation-change flavour of the stage skill.
struct ChangeAIRotationSkillComponent : OstrumEcs::Component<ChangeAIRotationSkillComponent> {
    static constexpr int16_t TYPE_ID = 337;
    int32_t Stage = 0;
};
BOOST_DESCRIBE_STRUCT(ChangeAIRotationSkillComponent, (), (Stage))

} // namespace Brevane
