#pragma once
#include <memory>
#include <string>

#include "app/api/game_progress_data.h"
#include "app/api/progress_api.h"
#include "ecs/entity_ptr.h"
#include "ecs/system.h"
#include "platform/signal.h"

namespace Brevane {

// Turns the progress the loader read at start-up back into game state: the user's experience,
// level and progress, the daily quests, the statistics of a stopped campaign, every stored hero and
// possession onto the start-up defaults or new entities, the selected hero and its build, pending
// rewards, tutorial progress, levelled-up and new marks, campaign perks, the calendar and the
// first-campaign flag. A restore that cannot finish keeps a copy of the store as it was loaded,
// deletes the stored progress and tells the player, whose closing of the message restarts the game.
//
// It finds the loader in the service locator's PROGRESS_LOADER slot when it is constructed (the
// systems are made in the first start-up step, after the locator is filled) and listens to its
// OnLoadGameData until it is destroyed.
class GameLoadingSystem : public OstrumEcs::EcsSystem {
public:
    static constexpr const char* FAIL_LOAD_KEY = "errors.fail-load";
    // The loading screen hides this long (game time) after "Main" is asked for.
    static constexpr float HIDE_LOADER_DELAY = 0.2f;

    GameLoadingSystem();
    ~GameLoadingSystem() override;
    GameLoadingSystem(const GameLoadingSystem&) = delete;
    GameLoadingSystem& operator=(const GameLoadingSystem&) = delete;

    // Applies the record; true when every step succeeded, false after the failure path ran.
    bool TryLoadProgress(const GameProgressData& data);

    // The restore's handler of the main menu comes with the restore of a stopped campaign.
    static void Bind(OstrumEcs::Binder<GameLoadingSystem>&) {}

private:
    void OnLoadGameData(const std::shared_ptr<GameProgressData>& data);
    void Fail(const std::string& what);

    std::weak_ptr<IGameProgressLoader> loader_;
    Platform::Signal<const std::shared_ptr<GameProgressData>&>::Token token_ = 0;
};

} // namespace Brevane
