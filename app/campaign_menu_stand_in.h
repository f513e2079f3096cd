#pragma once
#include <cstdint>

#include "ecs/entity.h"
#include "platform/scene_object.h"

namespace Brevane {

// Until the campaign win screen exists, a won campaign battle ends the run: the win screen it stands
// for is a screen entity of its own, so the game reaches it as it will reach that screen; it ends
// the campaign and hands over to the disintegration screen, which settles what the run left and
// opens the main menu. Runs begin only from the main menu.
class CampaignMenuStandIn : public Platform::BehaviourOf<CampaignMenuStandIn> {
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

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    const OstrumEcs::EntityPtr& WinScreen() const { return winScreen_; }
    int RunsEnded() const { return runsEnded_; }

private:
    OstrumEcs::EntityPtr winScreen_;
    int runsEnded_ = 0;
};

} // namespace Brevane
