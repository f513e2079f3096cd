#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// What happens when a unit's health crosses one threshold.
struct HealthTriggerData {
    std::string HealthDownSkillPath; // used when health falls through the threshold; empty for none
    std::string HealthUpSkillPath;   // used when health rises through it; empty for none
    bool IsOneOff = false;           // fires at most once per unit
    float Delay = 0.0f;              // game seconds between the crossing and the use
    bool IsUsed = false;             // set when the trigger fires

    HealthTriggerData() = default;
    HealthTriggerData(std::string healthDownSkillPath, std::string healthUpSkillPath, bool isOneOff, bool isUsed,
                      float delay)
        : HealthDownSkillPath(std::move(healthDownSkillPath)), HealthUpSkillPath(std::move(healthUpSkillPath)),
          IsOneOff(isOneOff), Delay(delay), IsUsed(isUsed) {}
};
BOOST_DESCRIBE_STRUCT(HealthTriggerData, (), (HealthDownSkillPath, HealthUpSkillPath, IsOneOff, Delay, IsUsed))

// Skills a unit uses when its health crosses whole-percent thresholds; clones copy every entry.
struct HealthTriggerComponent : OstrumEcs::Component<HealthTriggerComponent> {
    static constexpr int16_t TYPE_ID = 417;
    std::map<int32_t, HealthTriggerData> HealthTriggers; // by health percentage
};
BOOST_DESCRIBE_STRUCT(HealthTriggerComponent, (), (HealthTriggers))

} // namespace Brevane
