#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// On a unit record: the buffs put on the unit when it becomes active, in list order.
struct InitialBuffsComponent : OstrumEcs::Component<InitialBuffsComponent> {
    static constexpr int16_t TYPE_ID = 62;
    std::vector<std::string> Buffs;
};
BOOST_DESCRIBE_STRUCT(InitialBuffsComponent, (), (Buffs))

} // namespace Brevane
