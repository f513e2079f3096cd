#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>

namespace Brevane {

// The singleton record "overheal-config": boss damage per point of overheal for each boss level
// (index = level; the last entry serves every higher level).
class OverhealConfig {
public:
    static constexpr std::string_view KEY = "overheal-config";

    std::vector<float> DamagePerOverhealForBossLvl;

    // The stored singleton, or the record read through the configuration service.
    static const OverhealConfig& INSTANCE();
    virtual void SetSingleton(std::shared_ptr<OverhealConfig> config) { INSTANCE_OBJ = std::move(config); }
    static void ResetSingleton() { INSTANCE_OBJ.reset(); }
    virtual ~OverhealConfig() = default;

private:
    static inline std::shared_ptr<OverhealConfig> INSTANCE_OBJ;
};
BOOST_DESCRIBE_STRUCT(OverhealConfig, (), (DamagePerOverhealForBossLvl))

} // namespace Brevane
