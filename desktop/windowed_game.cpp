#include "desktop/windowed_game.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/campaign_menu_stand_in.h"
#include "app/entrance_scene.h"
#include "app/main_scene.h"
#include "app/game_initializer.h"
#include "app/command_line.h"
#include "app/debug/debug_tools_placement.h"
#include "battle/unit_state_markers.h"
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
#include "platform/widgets.h"
#include "services/analytics/json_lines_analytics_service.h"
#include "ui/battle/battle_screen.h"

namespace Brevane::Desktop {
namespace {

// The title stands for the main menu until the menu exists: it shows while the menu is the active
// screen, so no battle shows it.
class MainMenuTitleStandIn : public Platform::BehaviourOf<MainMenuTitleStandIn> {
public:
    OstrumEcs::EntityPtr menuScreen;
    Platform::Ref<Platform::SceneObject> title;

    void Update() override {
        auto* o = title.Get();
        const bool shown = menuScreen && menuScreen->Has<ActiveComponent>();
        if (o && o->ActiveSelf() != shown) o->SetActive(shown);
    }
};

} // namespace

void BuildMainSceneStandIn() {
    const MainScene::Objects scene = MainScene::Build();
    Platform::SceneObject* root = scene.root;
    root->AddBehaviour<Platform::Canvas>();
    root->AddBehaviour<Platform::CanvasScaler>();
    Platform::SceneObject* label = Platform::SceneObject::Create("Title", root);
    label->Rect().anchoredPosition = {0, 700};
    label->Rect().sizeDelta = {1000, 200};
    auto* text = label->AddBehaviour<Platform::Text>();
    text->fontSize = 96.0f;
    text->alignment = Platform::Text::Alignment::Center;
    text->SetText(ScenesManager::MainMenu);
    auto* menuTitle = root->AddBehaviour<MainMenuTitleStandIn>();
    menuTitle->menuScreen = scene.mainMenuScreen;
    menuTitle->title = label;
    menuTitle->Update();
    const BattleScreen::Objects battleScreen = BattleScreen::Build(BattleScreen::Layout{}, scene.battle.pauseDialog);
#if defined(BREVANE_DEBUG_TOOLS) && BREVANE_DEBUG_TOOLS
    PlaceBattleDebugTools(battleScreen.views, battleScreen.input.input, DebugToolsLayout{});
#else
    (void)battleScreen;
#endif
    // Until the menus exist, "Main" plays forest runs at the lowest difficulty.
    Platform::SceneObject::Create("CampaignMenuStandIn", root)->AddBehaviour<CampaignMenuStandIn>();
}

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
        if (!window.Open({}, error)) {
            std::fprintf(stderr, "Brevane: the window cannot open (%s); run \"brevane --headless\" without a display\n",
                         error.c_str());
            return 1;
        }
        auto audio = std::make_shared<Platform::Sdl::SdlAudioBackend>();
        Platform::Audio::SetBackend(audio);

        EntranceScene::Layout layout;
#ifdef BREVANE_CONFIG_PACK_FILE
        if (!Platform::ShippedFiles::Exists("config.pack")) layout.configPackFile = BREVANE_CONFIG_PACK_FILE;
#endif
        EntranceScene::Objects scene;
        Platform::SceneManager::RegisterScene(ScenesManager::Entrance, [&scene, layout] { scene = EntranceScene::Build(layout); });
        Platform::SceneManager::RegisterScene(ScenesManager::MainMenu, [&scene] {
            scene = EntranceScene::Objects{};
            BuildMainSceneStandIn();
        });
        Platform::SceneManager::LoadScene(ScenesManager::Entrance);

        // The progress loader opens "Main" once start-up has handed over to it.
        window.Run([] {});
        Platform::Audio::SetBackend(nullptr);
        audio.reset();
        return SaveSettingsAtExit(0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Brevane: the game failed: %s\n", e.what());
        return 1;
    }
}

} // namespace Brevane::Desktop
