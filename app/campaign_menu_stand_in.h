#pragma once
#include <cstdint>

namespace Brevane {

// A campaign run started and ended without the menus' buttons, as the main menu's campaign button
// and the result screens start and end one: for tests and tools that play runs on their own.
class CampaignMenuStandIn {
public:
    // The main menu's start: the run's location drawn from the hero's choices for the menu's
    // location, the campaign created, its first battle selected and loaded. False (logged) when no
    // battle could be loaded; then no run is left behind.
    static bool StartRun(int32_t menuLocation, int32_t difficulty);
    // The run's end as the campaign screens end it: the campaign ended, then the disintegration
    // screen settles what the run left (it hands over to the main menu).
    static void EndRun();
    // The disintegration screen after a run; without one in the scene the pending rewards are given
    // as they are and the main menu opens.
    static void OpenRunsEnd();
};

} // namespace Brevane
