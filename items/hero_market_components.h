#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// A hero's place in the hero market.
struct HeroMarketOrderComponent : OstrumEcs::Component<HeroMarketOrderComponent> {
    static constexpr int16_t TYPE_ID = 437;
    int32_t Order = 0;
};
BOOST_DESCRIBE_STRUCT(HeroMarketOrderComponent, (), (Order))

// The loot container a hero earns on reaching each level, indexed by level.
struct HeroLevelRewardComponent : OstrumEcs::Component<HeroLevelRewardComponent> {
    static constexpr int16_t TYPE_ID = 462;
    std::vector<std::string> LootContainerPaths;
};
BOOST_DESCRIBE_STRUCT(HeroLevelRewardComponent, (), (LootContainerPaths))

} // namespace Brevane
