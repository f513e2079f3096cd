#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Markers of reward and preview entities.

// A reward from the daily-quest list.
struct DailyQuestRewardComponent : OstrumEcs::Component<DailyQuestRewardComponent> {
    static constexpr int16_t TYPE_ID = 285;
};
BOOST_DESCRIBE_STRUCT(DailyQuestRewardComponent, (), ())

// A temporary item entity made only to preview a drop on the boss-selection screen.
struct DropInfoComponent : OstrumEcs::Component<DropInfoComponent> {
    static constexpr int16_t TYPE_ID = 286;
};
BOOST_DESCRIBE_STRUCT(DropInfoComponent, (), ())

// An equipable thing the player has not looked at yet.
struct NewMarkComponent : OstrumEcs::Component<NewMarkComponent> {
    static constexpr int16_t TYPE_ID = 287;
};
BOOST_DESCRIBE_STRUCT(NewMarkComponent, (), ())

// A reward not yet shown on a result screen.
struct NotShowedRewardComponent : OstrumEcs::Component<NotShowedRewardComponent> {
    static constexpr int16_t TYPE_ID = 288;
};
BOOST_DESCRIBE_STRUCT(NotShowedRewardComponent, (), ())

// A reward from the one-off list.
struct OneOffRewardComponent : OstrumEcs::Component<OneOffRewardComponent> {
    static constexpr int16_t TYPE_ID = 289;
};
BOOST_DESCRIBE_STRUCT(OneOffRewardComponent, (), ())

// A pending reward, created for the player and not yet handed over; offered perks carry it too.
struct RewardComponent : OstrumEcs::Component<RewardComponent> {
    static constexpr int16_t TYPE_ID = 290;
};
BOOST_DESCRIBE_STRUCT(RewardComponent, (), ())

} // namespace Brevane
