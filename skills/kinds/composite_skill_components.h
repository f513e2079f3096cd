#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Applies every listed sub-skill in order, on the composite's target or on one the sub-skill picks.
struct MultiSkillComponent : OstrumEcs::Component<MultiSkillComponent> {
    static constexpr int16_t TYPE_ID = 351;
    std::vector<std::string> SkillsToUse;
};
BOOST_DESCRIBE_STRUCT(MultiSkillComponent, (), (SkillsToUse))

// Applies every listed sub-skill to every unit of an area; without CanTargetAlly only units of the
// other side are reached.
struct CustomAoeMultiSkillComponent : OstrumEcs::Component<CustomAoeMultiSkillComponent> {
    static constexpr int16_t TYPE_ID = 343;
    std::vector<std::string> SkillsToUse;
    bool CanTargetAlly = false;
};
BOOST_DESCRIBE_STRUCT(CustomAoeMultiSkillComponent, (), (SkillsToUse, CanTargetAlly))

// Applies the sub-skill drawn at the previous application (index RandomedSkill into Skills) and
// draws the next. A clone copies the list and starts again from the first entry.
struct RandomSkillComponent : OstrumEcs::Component<RandomSkillComponent> {
    static constexpr int16_t TYPE_ID = 353;
    std::vector<std::string> Skills;
    int32_t RandomedSkill = 0;

    std::shared_ptr<OstrumEcs::IComponent> Clone() const override {
        auto copy = OstrumEcs::NewComponent<RandomSkillComponent>();
        copy->Skills = Skills;
        return copy;
    }
};
BOOST_DESCRIBE_STRUCT(RandomSkillComponent, (), (Skills, RandomedSkill))

} // namespace Brevane
