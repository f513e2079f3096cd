#pragma once
#include <cstdint>
#include <string>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// A loot container item: opening it rolls the drop pack LootPath names.
struct LootContainerComponent : OstrumEcs::Component<LootContainerComponent> {
    static constexpr int16_t TYPE_ID = 163;
    std::string LootPath;
};
BOOST_DESCRIBE_STRUCT(LootContainerComponent, (), (LootPath))

// The level containers are rolled at, on the one entity named "LootLevelComponent".
struct LootContainerLevelComponent : OstrumEcs::Component<LootContainerLevelComponent> {
    static constexpr int16_t TYPE_ID = 164;
    int32_t LootContainerLevel = 0;
};
BOOST_DESCRIBE_STRUCT(LootContainerLevelComponent, (), (LootContainerLevel))

} // namespace Brevane
