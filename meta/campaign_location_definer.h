#pragma once
#include <cstdint>
#include <optional>

#include "battle/battle_config.h"

#include "meta/campaign_components.h"
#include "meta/campaign_config.h"

namespace Brevane {

// Finds a campaign location in a hero's campaign configuration.
class CampaignLocationDefiner {
public:
    // A copy of the location at the index, or none (logged) for an index outside the list. The
    // player's progress does not change which location that is.
    static std::optional<CampaignLocationLevels> GetCampaignLocation(int32_t locationIndex,
                                                                     const CampaignProgressComponent* progress,
                                                                     const CampaignComponent& campaign);
    // The background in force at the campaign level: of the entries keyed at most the level, the
    // last in the configuration's order; none before the first.
    static std::optional<Backgrounds> GetBackground(const CampaignLocationLevels& location, int32_t level);
    // Whether the battle after the one at this campaign level opens a new location: a background
    // is keyed with its level.
    static bool IsNextLevelNewLocation(const CampaignLocationLevels& location, int32_t level);
};

} // namespace Brevane
