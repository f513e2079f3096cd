/*
 * Holds the event names that Dev2DevGameAnalytics sends to the analytics service. They end up in
 * the recorded data, so changing a text splits an event's history under two names.
 */
#pragma once

namespace Brevane::Analytics {

// The names of the game's custom analytics events.
struct EventNames {
    static constexpr const char* LOSE_TUTORIAL = "lose-tutorial";
    static constexpr const char* SELECT_PERK = "select-perk";
    static constexpr const char* LOSE_CAMPAIGN = "lose-campaign";
    static constexpr const char* SAVE_LOADING_TROUBLE = "save-loading-trouble";
    // The text puts the words the other way round from the constant's name.
    static constexpr const char* BOSS_SELECTED = "selected-boss";
    static constexpr const char* BUY_HERO = "buy-hero";
    static constexpr const char* BUY_LOCATION = "buy-location";
    static constexpr const char* CLOUD_LOAD_ERROR = "cloud-load-error";
};

} // namespace Brevane::Analytics
