#pragma once
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Filter chains by which a skill, a buff or a target-rule record chooses its own targets: each chain
// is an ordered list of filter record paths, and the first chain that leaves anything answers.
// An empty list of chains means no filter applies.
struct AITargetComponent : OstrumEcs::Component<AITargetComponent> {
    static constexpr int16_t TYPE_ID = 6;
    std::vector<std::vector<std::string>> Filters;
};
BOOST_DESCRIBE_STRUCT(AITargetComponent, (), (Filters))

} // namespace Brevane
