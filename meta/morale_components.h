#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// A campaign run's morale, on the campaign entity. It has no lower bound; MaxMorale caps it.
struct CampaignMoraleComponent : OstrumEcs::Component<CampaignMoraleComponent> {
    static constexpr int16_t TYPE_ID = 221;
    int32_t Morale = 0;
    int32_t MaxMorale = 0;
};
BOOST_DESCRIBE_STRUCT(CampaignMoraleComponent, (), (Morale, MaxMorale))

// How a unit's death and its revival move the run's morale.
struct DeadUnitMoraleDeltaComponent : OstrumEcs::Component<DeadUnitMoraleDeltaComponent> {
    static constexpr int16_t TYPE_ID = 222;
    int32_t DeathDelta = 0;
    int32_t ResurrectionDelta = 0;
};
BOOST_DESCRIBE_STRUCT(DeadUnitMoraleDeltaComponent, (), (DeathDelta, ResurrectionDelta))

// Sum of the morale changes of the current campaign battle, on the battlefield entity.
struct MoraleBattleDeltaComponent : OstrumEcs::Component<MoraleBattleDeltaComponent> {
    static constexpr int16_t TYPE_ID = 223;
    int32_t MoraleDelta = 0;
};
BOOST_DESCRIBE_STRUCT(MoraleBattleDeltaComponent, (), (MoraleDelta))

} // namespace Brevane
