#pragma once
#include <cstdint>
#include <memory>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// A skill that takes effect at most once per battle: IsUsed is set when it is applied or queued
// by the AI rotation, and never cleared during the battle.
struct OneOffSkillComponent : OstrumEcs::Component<OneOffSkillComponent> {
    static constexpr int16_t TYPE_ID = 5;
    bool IsUsed = false;

    // A clone is a fresh one-off skill: it has not been used yet.
    std::shared_ptr<OstrumEcs::IComponent> Clone() const override {
        return OstrumEcs::NewComponent<OneOffSkillComponent>();
    }
};
BOOST_DESCRIBE_STRUCT(OneOffSkillComponent, (), (IsUsed))

} // namespace Brevane
