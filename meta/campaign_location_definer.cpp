/*
 * Answers lookups on a hero's campaign configuration without changing it: which location stands at
 * an index, which background holds at a level, and whether the following level starts another
 * background. A bad index is logged, while a level with no background is an ordinary empty answer.
 */
#include "meta/campaign_location_definer.h"

#include <climits>
#include <string>

#include "platform/log.h"

namespace Brevane {

std::optional<CampaignLocationLevels> CampaignLocationDefiner::GetCampaignLocation(int32_t locationIndex,
                                                                                   const CampaignProgressComponent*,
                                                                                   const CampaignComponent& campaign) {
    if (locationIndex < 0 || static_cast<std::size_t>(locationIndex) >= campaign.Locations.size()) {
        Platform::Log::Error("No campaign location " + std::to_string(locationIndex) + ": the hero's campaign has " +
                             std::to_string(campaign.Locations.size()));
        return std::nullopt;
    }
    return campaign.Locations[static_cast<std::size_t>(locationIndex)];
}

std::optional<Backgrounds> CampaignLocationDefiner::GetBackground(const CampaignLocationLevels& location, int32_t level) {
    std::optional<Backgrounds> background;
    location.Backgrounds.ForEach([&](int32_t from, Backgrounds value) {
        // No early exit: with keys 0, 5 and 10 in that order, level 7 takes 0's value, then 5's.
        if (from <= level) background = value;
    });
    return background;
}

bool CampaignLocationDefiner::IsNextLevelNewLocation(const CampaignLocationLevels& location, int32_t level) {
    return level < INT32_MAX && location.Backgrounds.Contains(level + 1);
}

} // namespace Brevane
