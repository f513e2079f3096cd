#pragma once
#include <cstdint>
#include <map>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// A unit, buff or item that stays from one battle of a campaign to the next.
struct CampaignPersistentComponent : OstrumEcs::Component<CampaignPersistentComponent> {
    static constexpr int16_t TYPE_ID = 413;
};
BOOST_DESCRIBE_STRUCT(CampaignPersistentComponent, (), ())

// The user's repeat progress, stored and restored; no campaign operation changes it.
struct CampaignRepeatProgressComponent : OstrumEcs::Component<CampaignRepeatProgressComponent> {
    static constexpr int16_t TYPE_ID = 441;
    std::map<int32_t, int32_t> RepeatProgress;
};
BOOST_DESCRIBE_STRUCT(CampaignRepeatProgressComponent, (), (RepeatProgress))

// On the user once a campaign has been completed; never removed.
struct FirstCampaignCompletedComponent : OstrumEcs::Component<FirstCampaignCompletedComponent> {
    static constexpr int16_t TYPE_ID = 442;
};
BOOST_DESCRIBE_STRUCT(FirstCampaignCompletedComponent, (), ())

} // namespace Brevane
