#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ecs/entity.h"
#include "platform/scene_object.h"
#include "platform/signal.h"

namespace Brevane {

class IBossSelectionApi;

// Until the menus exist, "Main" plays campaign runs the way the menus will drive them: the main
// menu's start at its location and difficulty, after each win the win screen's rule (the last
// battle or morale below 1 ends the run, else the perk screen while the run is early enough for a
// perk, else the boss choice), after a loss the end of the run, then the disintegration screen,
// which settles what the run left and is closed a moment after its playback, and a new run once
// the menu has shown for a moment. The win, lose and boss-choice screens it stands for (with the units-upgrade
// and new-location screens the perk screen may hand on to) are screen entities of their own, so the
// game reaches it as it will reach those screens; the boss choice takes the first battle offered.
class CampaignMenuStandIn : public Platform::BehaviourOf<CampaignMenuStandIn> {
public:
    int32_t locationNumber = 0;
    int32_t difficulty = 0;
    // Real time the main menu shows between two runs.
    float menuSeconds = 2.0f;
    // Real time the disintegration screen stays once its playback has ended, before it closes.
    float rewardsSeconds = 1.5f;

    enum class AfterWin { PerkOffered, BossChoice, RunEnded, NoRun };

    // The main menu's start: the run's location drawn from the hero's choices for the menu's
    // location, the campaign created, its first battle selected and loaded. False (logged) when no
    // battle could be loaded; then no run is left behind.
    static bool StartRun(int32_t menuLocation, int32_t difficulty);
    // The win screen's rule after a won battle: ends the run after its last battle or with morale
    // below 1, else opens the perk screen up to the campaign's last perk level, else the boss choice.
    static AfterWin ContinueOrEndRun();
    // The boss choice: the first battle of the next offer, chosen through the boss-selection
    // service. False (logged, the run ended) when there is none to choose.
    static bool ChooseNextBattle();
    // The boss choice's answer: the chosen battle selected and loaded at the campaign's new level.
    static void LoadChosenBattle(const std::string& battlePath);
    // The run's end as the campaign screens end it: the campaign ended, then the disintegration
    // screen settles what the run left (it hands over to the main menu).
    static void EndRun();
    // The disintegration screen after a run; without one in the scene the pending rewards are given
    // as they are and the main menu opens.
    static void OpenRunsEnd();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    const OstrumEcs::EntityPtr& WinScreen() const { return winScreen_; }
    const OstrumEcs::EntityPtr& LoseScreen() const { return loseScreen_; }
    int RunsStarted() const { return runsStarted_; }

private:
    void BeginRun();

    OstrumEcs::EntityPtr winScreen_;
    OstrumEcs::EntityPtr loseScreen_;
    // The boss choice and the screens the perk screen hands on to before it; all lead to the boss
    // choice until they exist.
    std::vector<OstrumEcs::EntityPtr> bossChoiceScreens_;
    // Closes a disintegration screen whose playback has ended, as its close button would.
    bool CloseSettledRewards();

    float restartAt_ = -1.0f;
    float closeAt_ = -1.0f;
    int runsStarted_ = 0;
    std::shared_ptr<IBossSelectionApi> bossSelection_;
    Platform::Signal<const std::string&>::Token subscription_ = 0;
};

} // namespace Brevane
