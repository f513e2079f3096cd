#pragma once
#include <cstdint>

#include <boost/describe.hpp>

namespace Brevane {

// Where a stored campaign run stands; the next start opens the screen of this state.
enum class CampaignState : int32_t {
    PERK_SELECTION = 0,
    BOSS_SELECTION = 1,
    TOTAL_REWARD = 2,
    BATTLE = 3,
    CAMPAIGN_WIN_STATS = 4,
    CAMPAIGN_LOSE_STATS = 5,
    UNITS_UPGRADE = 6,
};
BOOST_DESCRIBE_ENUM(CampaignState, PERK_SELECTION, BOSS_SELECTION, TOTAL_REWARD, BATTLE, CAMPAIGN_WIN_STATS,
                    CAMPAIGN_LOSE_STATS, UNITS_UPGRADE)

} // namespace Brevane
