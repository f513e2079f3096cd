#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include <boost/describe.hpp>

#include "config/records/single_config.h"

namespace Brevane {

// The singleton record "items-level-config": which record a levelled item turns into at the last
// level of each grade, and the item group of every item record (records of one group are versions
// of one item: the same item at other rarities or grades).
struct ItemsLevelConfig : Kolvent::Configs::SingleConfigOf<ItemsLevelConfig> {
    static constexpr std::string_view FULL_NAME = "Brevane.ItemsLevelConfig";
    static constexpr std::string_view KEY = "items-level-config";

    std::map<std::string, std::map<int32_t, std::string>> ItemLevels;
    std::map<std::string, std::string> ItemGroupMap;
};
BOOST_DESCRIBE_STRUCT(ItemsLevelConfig, (), (ItemLevels, ItemGroupMap))

} // namespace Brevane
