#pragma once
#include <memory>
#include <string>

#include "meta/game_progress_data.h"
#include "interfaces/api/progress_api.h"
#include "ecs/entity_ptr.h"
#include "ecs/system.h"
#include "platform/signal.h"
#include "registry/nodes/services.h"

namespace Brevane {

// Turns the progress the loader read at start-up back into game state: the user's experience,
// level and progress, the daily quests, the statistics of a stopped campaign, every stored hero and
// possession onto the start-up defaults or new entities, the selected hero and its build, pending
// rewards, tutorial progress, levelled-up and new marks, campaign perks, the calendar and the
// first-campaign flag. A restore that cannot finish keeps a copy of the store as it was loaded,
// deletes the stored progress and tells the player, whose closing of the message restarts the game.
//
// Then it ends start-up: it loads the cloud summary (retried, with an overlay that starts a new
// series when closed), merges it into the game state, marks the session loaded, opens "Main",
// hides the loader and switches the saving on. When the main menu is registered, it brings back
// the campaign that was running when the game last closed, on the screen that run stood on.
//
// It finds the loader in the service locator's PROGRESS_LOADER slot when it is constructed (the
// systems are made in the first start-up step, after the locator is filled) and listens to its
// OnLoadGameData until it is destroyed.
class GameLoadingSystem : public OstrumEcs::EcsSystem {
public:
    static constexpr const char* FAIL_LOAD_KEY = "errors.fail-load";
    // The loading screen hides this long (game time) after "Main" is asked for.
    static constexpr float HIDE_LOADER_DELAY = 0.2f;
    static constexpr const char* LOAD_SAVE_FAIL_KEY = "errors.load-save-fail";
    static constexpr int32_t CLOUD_LOAD_ATTEMPTS = 3;
    static constexpr float CLOUD_LOAD_DELAY = 1.0f;
    // The main menu settles this long (game time) before a stored campaign comes back over it.
    static constexpr float RESTORE_DELAY = 0.05f;
    static constexpr const char* NOVICE_HERO_PATH = "heroes/novice/hero";

    GameLoadingSystem();
    ~GameLoadingSystem() override;
    GameLoadingSystem(const GameLoadingSystem&) = delete;
    GameLoadingSystem& operator=(const GameLoadingSystem&) = delete;

    // Applies the record; true when every step succeeded, false after the failure path ran.
    bool TryLoadProgress(const GameProgressData& data);

    // One series of cloud summary loads; the summary is applied on the first success.
    static void LoadCloudSummary();
    // Merges the cloud summary held by the cloud saving service and ends start-up.
    static void ApplyCloudSummary();
    // Brings back the stored campaign and offers it on the continue-campaign screen, whose continue
    // opens the screen it stood on or fights its stopped battle again; straight on that screen
    // where the scene has no continue-campaign screen (the record's offers are dropped where the
    // stored screen does not show them).
    static void RestoreCampaign(GameProgressData& data);

    void RestoreCampaignState(OstrumEcs::NodeAddedEvent& e, Nodes::GameLoadingSystem_LoadedMainMenuNode& node);

    static void Bind(OstrumEcs::Binder<GameLoadingSystem>& b) { b.On<&GameLoadingSystem::RestoreCampaignState>(0); }

private:
    void OnLoadGameData(const std::shared_ptr<GameProgressData>& data);
    void Fail(const std::string& what);

    std::weak_ptr<IGameProgressLoader> loader_;
    Platform::Signal<const std::shared_ptr<GameProgressData>&>::Token token_ = 0;
};

} // namespace Brevane
