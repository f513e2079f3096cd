#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include <boost/describe.hpp>

#include "config/records/single_config.h"
#include "ecs/ordered_map.h"

namespace Brevane {

// The singleton record "items-level-config": the grades of each levelled item's family and the
// item group of every item record.
struct ItemsLevelConfig : Kolvent::Configs::SingleConfigOf<ItemsLevelConfig> {
    static constexpr std::string_view FULL_NAME = "Brevane.ItemsLevelConfig";
    static constexpr std::string_view KEY = "items-level-config";

    // Per item record: the last level of each grade of its family, mapped to the item record of
    // that grade, in grade order (the record's order).
    std::map<std::string, OstrumEcs::OrderedMap<int32_t, std::string>> ItemLevels;
    // Per item record: its group key; records of one key are versions of one item.
    std::map<std::string, std::string> ItemGroupMap;
};
BOOST_DESCRIBE_STRUCT(ItemsLevelConfig, (), (ItemLevels, ItemGroupMap))

} // namespace Brevane
