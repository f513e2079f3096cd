#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>

#include "config/records/single_config.h"

namespace Brevane {

// The singleton record "boss-berserker-config": how much party overheal earns the boss one
// berserk stack, and the buff each stack applies.
struct BossBerserkConfig : Kolvent::Configs::SingleConfigOf<BossBerserkConfig> {
    static constexpr std::string_view FULL_NAME = "Brevane.BossBerserkConfig";
    static constexpr std::string_view KEY = "boss-berserker-config";

    std::string BerserkerBuff;              // configuration path of the berserker buff
    float HealthPercentForStack = 0.0f;     // percent of the boss's maximum health per stack, simple battles
    std::vector<int32_t> PercentForStack;   // per boss level, campaign battles
    int32_t BerserkUnlockingLevel = 0;
    int32_t BerserkUnlockingLocation = 0;
};
BOOST_DESCRIBE_STRUCT(BossBerserkConfig, (),
                      (BerserkerBuff, HealthPercentForStack, PercentForStack, BerserkUnlockingLevel,
                       BerserkUnlockingLocation))

} // namespace Brevane
