/*
 * Runs the game with a real window and sound, and is the counterpart of the headless branch in
 * main.cpp. Platform services are installed first, then the window opens, then audio, and only
 * then are the two scenes registered and the entrance loaded. Control stays in the window's run
 * loop until it returns; after that the audio backend is detached and settings are saved. The
 * scene callbacks share one local set of entrance objects, so these callbacks must not run after
 * the function has returned.
 */
#include "desktop/windowed_game.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/entrance_scene.h"
#include "app/main_scene.h"
#include "app/game_initializer.h"
#include "app/command_line.h"
#include "ecs/ecs.h"
#include "ecs/engine/app_utils.h"
#include "platform/log.h"
#include "platform/application.h"
#include "platform/art/art_library.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/local_game_services.h"
#include "platform/scene_manager.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/sdl_audio_backend.h"
#include "platform/local_game_services.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "platform/simulated_adverts.h"
#include "services/analytics/json_lines_analytics_service.h"

namespace Brevane::Desktop {

int RunWindowed(const std::vector<std::string>& args) {
    try {
        auto bridge = std::make_shared<Platform::DesktopApplicationBridge>(args);
        Platform::Application::SetBridge(bridge);
        Platform::SettingsStore::UseBackend(Platform::FileSettingsBackend::InUserDataFolder());
        Platform::Services::SetGameServices(std::make_shared<Platform::LocalGameServices>());
        // Reports go to analytics.jsonl in the user data folder; adverts are simulated on screen.
        Platform::Services::SetAnalytics(Analytics::JsonLinesAnalyticsService::InUserDataFolder());
        Platform::Services::SetAdverts(std::make_shared<Platform::SimulatedAdvertService>());
#ifdef BREVANE_CONTENT_DIR
        if (!std::filesystem::exists(Platform::Paths::ContentFolder()))
            Platform::Paths::SetContentFolder(BREVANE_CONTENT_DIR);
#endif
#ifdef BREVANE_ART_DIR
        // A build run from its tree draws the pictures the build made.
        if (!std::filesystem::exists(Platform::Art::ArtLibrary::GeneratedFolder() / "sprites"))
            Platform::Art::ArtLibrary::SetGeneratedFolder(BREVANE_ART_DIR);
#endif

        Platform::Sdl::DesktopWindow window;
        std::string error;
        // Opening comes before audio and scenes, so a failure here leaves neither to undo.
        if (!window.Open({}, error)) {
            std::fprintf(stderr, "Brevane: the window cannot open (%s); run \"brevane --headless\" without a display\n",
                         error.c_str());
            return 1;
        }
        auto audio = std::make_shared<Platform::Sdl::SdlAudioBackend>();
        Platform::Audio::SetBackend(audio);

        EntranceScene::Layout layout;
#ifdef BREVANE_CONFIG_PACK_FILE
        // Must be set before the entrance is registered, because that callback keeps its own copy
        // of the layout.
        if (!Platform::ShippedFiles::Exists("config.pack")) layout.configPackFile = BREVANE_CONFIG_PACK_FILE;
#endif
        EntranceScene::Objects scene;
        Platform::SceneManager::RegisterScene(ScenesManager::Entrance, [&scene, layout] { scene = EntranceScene::Build(layout); });
        Platform::SceneManager::RegisterScene(ScenesManager::MainMenu, [&scene] {
            // Assigning an empty set drops the entrance objects held here before the main scene is
            // built, so the two sets do not overlap through this variable.
            scene = EntranceScene::Objects{};
            MainScene::Build();
        });
        Platform::SceneManager::LoadScene(ScenesManager::Entrance);

        // The progress loader opens "Main" once start-up has handed over to it.
        window.Run([] {});
        // Detached first, so that the reset below gives up this function's own reference while the
        // window still exists.
        Platform::Audio::SetBackend(nullptr);
        audio.reset();
        return SaveSettingsAtExit(0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Brevane: the game failed: %s\n", e.what());
        return 1;
    }
}

} // namespace Brevane::Desktop
