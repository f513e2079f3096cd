#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "ecs/entity.h"
#include "registry/component_ids.h"

namespace Brevane {

// Asks the linked condition and applies the success or the fail skill (either path may be empty).
// The two caches hold the skill entities made on first use; a clone copies the paths only.
struct SimpleConditionSkillComponent : OstrumEcs::Component<SimpleConditionSkillComponent> {
    static constexpr int16_t TYPE_ID = 358;
    std::string SuccessSkill;
    std::string FailSkill;
    OstrumEcs::EntityPtr SuccessSkillCache;
    OstrumEcs::EntityPtr FailSkillCache;

    std::shared_ptr<OstrumEcs::IComponent> Clone() const override {
        auto copy = OstrumEcs::NewComponent<SimpleConditionSkillComponent>();
        copy->SuccessSkill = SuccessSkill;
        copy->FailSkill = FailSkill;
        return copy;
    }
};
BOOST_DESCRIBE_STRUCT(SimpleConditionSkillComponent, (), (SuccessSkill, FailSkill, SuccessSkillCache, FailSkillCache))

} // namespace Brevane
