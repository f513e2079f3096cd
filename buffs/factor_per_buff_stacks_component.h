#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// A damage factor by the stack count of the buff BuffConfigPath on the target: FactorPerStack is
// indexed by the count, its last entry serving every higher count.
struct FactorPerBuffStacksComponent : OstrumEcs::Component<FactorPerBuffStacksComponent> {
    static constexpr int16_t TYPE_ID = 345;
    std::string BuffConfigPath;
    std::vector<float> FactorPerStack;
};
BOOST_DESCRIBE_STRUCT(FactorPerBuffStacksComponent, (), (BuffConfigPath, FactorPerStack))

} // namespace Brevane
