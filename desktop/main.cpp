#include <cstdio>
#include <exception>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/entrance_scene.h"
#include "app/game_initializer.h"
#include "app/headless_game.h"
#include "app/debug/debug_tools.h"
#include "battle/battle_statistics_system.h"
#include "app/process_state.h"
#include "interfaces/overlays/error_ui.h"
#include "desktop/windowed_game.h"
#include "ecs/ecs.h"
#include "ecs/engine/app_utils.h"
#include "registry/component_ids.h"
#include "registry/node_metadata.h"
#include "platform/application.h"
#include "platform/data_folder_lock.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/local_game_services.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/local_game_services.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "platform/simulated_adverts.h"
#include "platform/widgets.h"
#include "services/analytics/json_lines_analytics_service.h"
#include "services/progress/client_game_progress_loader.h"
#include "ui/screens/loading_screen.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
// A minute of frames is far more than start-up needs; a run that gets no further stops there.
constexpr int MAX_FRAMES = 60 * 60;
// Twenty minutes of game time: far longer than any battle; a battle still running then is a fault.
constexpr int MAX_BATTLE_FRAMES = 20 * 60 * 60;

#if defined(BREVANE_DEBUG_TOOLS) && BREVANE_DEBUG_TOOLS
// Clicks the testers' battle button of "Main", then steps without input until the battle has
// ended and unloaded, and prints its outcome.
int RunTestBattle(Brevane::HeadlessGame& game) {
    Brevane::TESTLEVELLOADER* loader = game.Main().testLoader;
    if (!loader) {
        std::printf("Brevane test battle: \"Main\" has no test loader\n");
        return 1;
    }
    loader->OnPointerClick(Platform::PointerEventData{});
    Brevane::BattleWatch watch;
    int frames = 0;
    for (; frames < MAX_BATTLE_FRAMES && !watch.IsUnloaded(); ++frames) {
        game.Step();
        watch.Update();
    }
    if (!watch.IsUnloaded()) {
        std::printf("Brevane test battle: not over after %d frames\n", frames);
        return 1;
    }
    const auto& stats = Brevane::BattleStatisticsSystem::BattleStats();
    std::printf("Brevane test battle: %s after %.2f s of game time, boss health left %d of %d\n",
                stats.BossHealthLeft <= 0 ? "won" : "lost", static_cast<double>(stats.EndTime - stats.StartTime),
                stats.BossHealthLeft, stats.BossHealth);
    return 0;
}
#endif

// Opens the game's window; with --headless runs the start-up without one until the progress loader
// has opened "Main", the sign-in question answered as a guest, or with the local platform profile
// when started with --sign-in; with --test-battle as well, plays the testers' battle.
int RunStartUp(const std::vector<std::string>& args, const Brevane::CommandLine& options) {
    if (!options.Headless) return Brevane::Desktop::RunWindowed(args);
#if !(defined(BREVANE_DEBUG_TOOLS) && BREVANE_DEBUG_TOOLS)
    if (options.TestBattle) {
        std::fprintf(stderr, "brevane: --test-battle needs a build with the debug tools (BREVANE_DEBUG_TOOLS)\n");
        return Brevane::EXIT_START_UP_STOPPED;
    }
#endif

    try {
        auto bridge = std::make_shared<Platform::DesktopApplicationBridge>(args);
        Platform::Application::SetBridge(bridge);
        Platform::SettingsStore::UseBackend(Platform::FileSettingsBackend::InUserDataFolder());
        Platform::Services::SetGameServices(std::make_shared<Platform::LocalGameServices>());
        // Reports go to analytics.jsonl in the user data folder; adverts are simulated on screen.
        Platform::Services::SetAnalytics(Brevane::Analytics::JsonLinesAnalyticsService::InUserDataFolder());
        Platform::Services::SetAdverts(std::make_shared<Platform::SimulatedAdvertService>());
#ifdef BREVANE_CONTENT_DIR
        if (!std::filesystem::exists(Platform::Paths::ContentFolder()))
            Platform::Paths::SetContentFolder(BREVANE_CONTENT_DIR);
#endif

        Brevane::HeadlessGame::Options gameOptions;
#ifdef BREVANE_CONFIG_PACK_FILE
        // A build run from its tree reads the pack the build made.
        if (!Platform::ShippedFiles::Exists("config.pack")) gameOptions.entrance.configPackFile = BREVANE_CONFIG_PACK_FILE;
#endif
        gameOptions.platformSignIn = options.SignIn;
        gameOptions.frame = FRAME;
        Brevane::HeadlessGame game(gameOptions);
        game.Start();

        for (int frames = 0; frames < MAX_FRAMES && !bridge->QuitRequested(); ++frames) {
            game.Step();
            Ostrum::Quarn::ErrorUI* errorUI = game.Entrance().errorUI;
            if (errorUI && errorUI->IsOpen()) {
                std::printf("Brevane: error shown: %s\n", errorUI->MessageKey().c_str());
                errorUI->Close();
                continue;
            }
            if (game.StartUpSettled()) break;
        }

        const auto stage = game.Stage();
        const auto& scene = game.Entrance();
        const int loaderTarget = scene.loader ? scene.loader->CurrentMaxPercent() : 0;
        std::printf("Brevane start-up stopped: %s after %d frames (loading steps %d of 5, loader target %d%%, "
                    "progress loader reached %d time(s))\n",
                    game.IsMainOpen() ? "main scene opened" : Brevane::GameInitializer::StageName(stage),
                    game.Frames(), scene.initializer ? scene.initializer->StepsDone() : 0, loaderTarget,
                    Brevane::ClientGameProgressLoader::LoadCount());
        std::printf("Brevane ECS registry: %zu component types, %d event types, %zu node types in %d ids, "
                    "%zu systems, %zu bindings\n",
                    std::size(Brevane::Registry::COMPONENTS), OstrumEcs::Ecs::EventTypesCount(),
                    Brevane::Registry::AllNodeMetaData().size(), static_cast<int>(OstrumEcs::Ecs::NodesCount()),
                    OstrumEcs::Ecs::SystemsCount(), OstrumEcs::Ecs::BindingsCount());
        int status = game.IsMainOpen() ? Brevane::EXIT_HANDED_OVER : Brevane::EXIT_START_UP_STOPPED;
#if defined(BREVANE_DEBUG_TOOLS) && BREVANE_DEBUG_TOOLS
        if (status == Brevane::EXIT_HANDED_OVER && options.TestBattle) status = RunTestBattle(game);
#endif
        return Brevane::SaveSettingsAtExit(status);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Brevane: start-up failed: %s\n", e.what());
        return Brevane::SaveSettingsAtExit(Brevane::EXIT_START_UP_STOPPED);
    }
}

// One game per user data folder: a second game there would save over the first one's progress.
// False (logged and printed) when another game holds the folder. A lock that cannot be made at all
// is logged and the game goes on: its saves into that folder fail and say so on their own.
bool TakeDataFolder(Platform::DataFolderLock& lock) {
    const std::filesystem::path folder = Platform::Paths::UserDataFolder();
    std::string error;
    switch (lock.Take(folder, error)) {
    case Platform::DataFolderLock::Result::Taken: return true;
    case Platform::DataFolderLock::Result::InUse:
        Platform::Log::Error("The data folder " + folder.string() + " is in use by another game");
        std::printf("Brevane start-up stopped: the data folder %s is in use by another game "
                    "(one game per data folder)\n",
                    folder.c_str());
        return false;
    case Platform::DataFolderLock::Result::Failed: break;
    }
    Platform::Log::Error("Starting without holding the data folder: " + error);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv, argv + argc);
    const auto options = Brevane::CommandLine::Parse(args);
    if (options.Help) {
        std::fputs(Brevane::CommandLine::Usage(), stdout);
        return 0;
    }
    if (!options.Unknown.empty()) {
        std::fprintf(stderr, "brevane: unknown option \"%s\"\n%s", options.Unknown.front().c_str(),
                     Brevane::CommandLine::Usage());
        return Brevane::EXIT_USAGE;
    }
    // Held until the process ends; a hard restart's new image takes it again.
    Platform::DataFolderLock dataFolder;
    if (!TakeDataFolder(dataFolder)) return Brevane::EXIT_START_UP_STOPPED;
    const int status = RunStartUp(args, options);
    // What was printed reaches its reader even if tearing down goes wrong.
    std::fflush(nullptr);
    // Every routine stops and every scene object dies while the holders they reach still live.
    Brevane::ProcessState::TearDown();
    std::fflush(nullptr);
    return status;
}
