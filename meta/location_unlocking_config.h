#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>

#include "config/records/single_config.h"

namespace Brevane {

// The singleton record "location-unlocking-config": the key item that campaign wins hand out and
// how many keys open each further location.
struct LocationUnlockingConfig : Kolvent::Configs::SingleConfigOf<LocationUnlockingConfig> {
    static constexpr std::string_view FULL_NAME = "Brevane.LocationUnlockingConfig";
    static constexpr std::string_view KEY = "location-unlocking-config";

    std::string KeyItemPath;
    std::vector<int32_t> RequiredKeysForUnlock;
};
BOOST_DESCRIBE_STRUCT(LocationUnlockingConfig, (), (KeyItemPath, RequiredKeysForUnlock))

} // namespace Brevane
