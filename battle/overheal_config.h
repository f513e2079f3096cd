#pragma once
#include <string_view>
#include <vector>

#include <boost/describe.hpp>

#include "config/records/single_config.h"

namespace Brevane {

// The singleton record "overheal-config": boss damage per point of overheal for each boss level
// (index = level; the last entry serves every higher level).
struct OverhealConfig : Kolvent::Configs::SingleConfigOf<OverhealConfig> {
    static constexpr std::string_view FULL_NAME = "Brevane.OverhealConfig";
    static constexpr std::string_view KEY = "overheal-config";

    std::vector<float> DamagePerOverhealForBossLvl;
};
BOOST_DESCRIBE_STRUCT(OverhealConfig, (), (DamagePerOverhealForBossLvl))

} // namespace Brevane
