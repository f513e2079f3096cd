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
#include "app/process_state.h"
#include "app/overlays/error_ui.h"
#include "desktop/windowed_game.h"
#include "ecs/ecs.h"
#include "ecs/engine/app_utils.h"
#include "registry/component_ids.h"
#include "registry/node_metadata.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/scene_manager.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "platform/widgets.h"
#include "services/stand_ins/persistence_stand_ins.h"
#include "ui/screens/loading_screen.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
// A minute of frames is far more than start-up needs; a run that gets no further stops there.
constexpr int MAX_FRAMES = 60 * 60;

bool StartUpSettled(Brevane::GameInitializer::Stage stage) {
    using Stage = Brevane::GameInitializer::Stage;
    return stage == Stage::HandedOver || stage == Stage::SignInTimedOut || stage == Stage::Failed;
}

// Opens the game's window; with --headless runs the start-up without one up to the hand-over to the
// progress loader, the sign-in question answered as a guest, or with the local platform profile
// when started with --sign-in.
int RunStartUp(const std::vector<std::string>& args, const Brevane::CommandLine& options) {
    const bool platformSignIn = options.SignIn;
    if (!options.Headless) return Brevane::Desktop::RunWindowed(args);

    try {
        auto bridge = std::make_shared<Platform::DesktopApplicationBridge>(args);
        Platform::Application::SetBridge(bridge);
        Platform::SettingsStore::UseBackend(Platform::FileSettingsBackend::InUserDataFolder());
        Platform::Services::SetGameServices(std::make_shared<Brevane::LocalProfileGameServicesStandIn>());
#ifdef BREVANE_CONTENT_DIR
        if (!std::filesystem::exists(Platform::Paths::ContentFolder()))
            Platform::Paths::SetContentFolder(BREVANE_CONTENT_DIR);
#endif

        Brevane::EntranceScene::Layout layout;
#ifdef BREVANE_CONFIG_PACK_FILE
        // A build run from its tree reads the pack the build made.
        if (!Platform::ShippedFiles::Exists("config.pack")) layout.configPackFile = BREVANE_CONFIG_PACK_FILE;
#endif
        Brevane::EntranceScene::Objects scene;
        Platform::SceneManager::RegisterScene(ScenesManager::Entrance,
                                              [&scene, layout] { scene = Brevane::EntranceScene::Build(layout); });
        Platform::SceneManager::LoadScene(ScenesManager::Entrance);

        int frames = 0;
        for (; frames < MAX_FRAMES && !bridge->QuitRequested(); ++frames) {
            Platform::Engine::Step(FRAME);
            if (!scene.initializer) continue;
            if (scene.errorUI && scene.errorUI->IsOpen()) {
                std::printf("Brevane: error shown: %s\n", scene.errorUI->MessageKey().c_str());
                scene.errorUI->Close();
                continue;
            }
            if (scene.signInDialog && scene.signInDialog->ActiveSelf()) {
                Platform::Button* choice = platformSignIn ? scene.googleSignInButton : scene.guestSignInButton;
                if (choice) choice->Click();
            }
            if (StartUpSettled(scene.initializer->CurrentStage())) break;
        }

        const auto stage = scene.initializer ? scene.initializer->CurrentStage() : Brevane::GameInitializer::Stage::NotStarted;
        const int loaderTarget = scene.loader ? scene.loader->CurrentMaxPercent() : 0;
        std::printf("Brevane start-up stopped: %s after %d frames (loading steps %d of 5, loader target %d%%, "
                    "progress loader reached %d time(s))\n",
                    Brevane::GameInitializer::StageName(stage), frames,
                    scene.initializer ? scene.initializer->StepsDone() : 0, loaderTarget,
                    Brevane::GameProgressLoaderStandIn::HandOverCount());
        std::printf("Brevane ECS registry: %zu component types, %d event types, %zu node types in %d ids, "
                    "%zu systems, %zu bindings\n",
                    std::size(Brevane::Registry::COMPONENTS), OstrumEcs::Ecs::EventTypesCount(),
                    Brevane::Registry::AllNodeMetaData().size(), static_cast<int>(OstrumEcs::Ecs::NodesCount()),
                    OstrumEcs::Ecs::SystemsCount(), OstrumEcs::Ecs::BindingsCount());
        const int status = stage == Brevane::GameInitializer::Stage::HandedOver ? Brevane::EXIT_HANDED_OVER
                                                                                 : Brevane::EXIT_START_UP_STOPPED;
        return Brevane::SaveSettingsAtExit(status);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Brevane: start-up failed: %s\n", e.what());
        return Brevane::SaveSettingsAtExit(Brevane::EXIT_START_UP_STOPPED);
    }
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
    const int status = RunStartUp(args, options);
    // What was printed reaches its reader even if tearing down goes wrong.
    std::fflush(nullptr);
    // Every routine stops and every scene object dies while the holders they reach still live.
    Brevane::ProcessState::TearDown();
    std::fflush(nullptr);
    return status;
}
