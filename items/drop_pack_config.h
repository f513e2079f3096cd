#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/ordered_map.h"

namespace Brevane {

// One entry of a drop variant: what drops and within which count and level bounds (both bounds
// included; both 0 means the created thing keeps its configured value).
struct DropLevelCountRangeConfig {
    std::string ConfigPath;
    int32_t MinCount = 0;
    int32_t MaxCount = 0;
    int32_t MinLevel = 0;
    int32_t MaxLevel = 0;

    DropLevelCountRangeConfig() = default;
    DropLevelCountRangeConfig(std::string configPath, int32_t minCount, int32_t maxCount, int32_t minLevel,
                              int32_t maxLevel)
        : ConfigPath(std::move(configPath)), MinCount(minCount), MaxCount(maxCount), MinLevel(minLevel),
          MaxLevel(maxLevel) {}
    DropLevelCountRangeConfig Clone() const { return *this; }
};
BOOST_DESCRIBE_STRUCT(DropLevelCountRangeConfig, (), (ConfigPath, MinCount, MaxCount, MinLevel, MaxLevel))

// One weighted variant: its entries drop together when it is chosen.
struct DropConfig {
    std::vector<DropLevelCountRangeConfig> DropVariants;
    float Weight = 0.0f;

    DropConfig Clone() const {
        DropConfig copy;
        copy.DropVariants.reserve(DropVariants.size());
        for (const auto& entry : DropVariants)
            copy.DropVariants.push_back(entry.Clone());
        copy.Weight = Weight;
        return copy;
    }
};
BOOST_DESCRIBE_STRUCT(DropConfig, (), (DropVariants, Weight))

// A drop pack: the variant lists by level key, in the record's order. A fixed pack is looked up by
// the exact level; a scalable one takes the last key not above the level and scales it by the level.
// Shared by every reader and never changed: rolls work on clones.
struct DropPackConfig {
    static constexpr std::string_view FULL_NAME = "Brevane.DropPackConfig";
    OstrumEcs::OrderedMap<int32_t, std::vector<DropConfig>> Drop;
    bool Scalable = false;
};
BOOST_DESCRIBE_STRUCT(DropPackConfig, (), (Drop, Scalable))

} // namespace Brevane
