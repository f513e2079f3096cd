#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// The last battle's healing figures. The field names are also the keys of the stored record.
struct BattleStatisticsComponent : OstrumEcs::Component<BattleStatisticsComponent> {
    static constexpr int16_t TYPE_ID = 35;
    float StartTime = 0.0f; // game time at the end of the countdown
    float EndTime = 0.0f;   // game time at the battle end
    float HealthPerSecond = 0.0f;
    float TotalHeal = 0.0f;
    int32_t BossHealth = 0;     // the boss's maximum health at the end
    int32_t BossHealthLeft = 0; // the boss's current health at the end
    int32_t Overheal = 0;
    int32_t TotalDebuffsCount = 0;
    int32_t DispelledDebuffsCount = 0;
    int32_t DeadUnitsCount = 0;
};
BOOST_DESCRIBE_STRUCT(BattleStatisticsComponent, (),
                      (StartTime, EndTime, HealthPerSecond, TotalHeal, BossHealth, BossHealthLeft, Overheal,
                       TotalDebuffsCount, DispelledDebuffsCount, DeadUnitsCount))

// The battle figures summed over the campaign run since it was created; HealthPerSecond is the
// time-weighted mean.
struct CampaignStatisticsComponent : OstrumEcs::Component<CampaignStatisticsComponent> {
    static constexpr int16_t TYPE_ID = 36;
    float Time = 0.0f;
    float HealthPerSecond = 0.0f;
    float TotalHeal = 0.0f;
    int32_t Overheal = 0;
    int32_t TotalDebuffsCount = 0;
    int32_t DispelledDebuffsCount = 0;
    int32_t DeadUnitsCount = 0;
};
BOOST_DESCRIBE_STRUCT(CampaignStatisticsComponent, (),
                      (Time, HealthPerSecond, TotalHeal, Overheal, TotalDebuffsCount, DispelledDebuffsCount,
                       DeadUnitsCount))

} // namespace Brevane
