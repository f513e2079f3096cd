#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>

#include "items/saved_item_data.h"
#include "config/records/single_config.h"

namespace Brevane {

// What a new player starts with: the hero selected when the stored progress names none, the items
// every new user entity receives and equips, and entities made at start-up outside the user's group.
struct DefaultHeroConfig : Kolvent::Configs::SingleConfigOf<DefaultHeroConfig> {
    static constexpr std::string_view FULL_NAME = "Brevane.DefaultHeroConfig";
    static constexpr std::string_view KEY = "default-hero-config";

    std::string DefaultHeroConfigPath;
    std::vector<SavedItemData> DefaultUserItems;
    std::vector<SavedItemData> NotUserItems;
};
BOOST_DESCRIBE_STRUCT(DefaultHeroConfig, (), (DefaultHeroConfigPath, DefaultUserItems, NotUserItems))

} // namespace Brevane
