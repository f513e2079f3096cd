#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "interfaces/api/cloud_saving.h"
#include "app/command_line.h"
#include "app/entrance_scene.h"
#include "app/game_initializer.h"
#include "interfaces/injection.h"
#include "app/main_scene.h"
#include "interfaces/settings/settings_controller.h"
#include "battle/battle_field_util.h"
#include "battle/unit_state_markers.h"
#include "desktop/windowed_game.h"
#include "ecs/ecs.h"
#include "ecs/engine/app_utils.h"
#include "items/item_events.h"
#include "items/ownership_components.h"
#include "platform/files.h"
#include "platform/local_game_services.h"
#include "platform/scene_manager.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "registry/nodes/items.h"
#include "tests/app/app_fixture.h"
#include "tests/desktop/desktop_fixture.h"
#include "ui/screens/loading_screen.h"

namespace DesktopTest {
namespace {

using Stage = Brevane::GameInitializer::Stage;

// Two starts of the game in the window on one user data folder, the local profile signing in.
class LocalProfileWindowTest : public AppTest::AppFixture {
protected:
    void SetUp() override {
        AppTest::AppFixture::SetUp();
        dir = std::filesystem::temp_directory_path() / ("brevane-local-profile-window-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        window.Close();
        AppTest::AppFixture::TearDown();
        std::filesystem::remove_all(dir);
    }

    // A start as the desktop game makes it: settings file and local profile in the data folder.
    void StartGame() {
        UseContent();
        Platform::Paths::SetUserDataFolder(dir);
        Platform::SettingsStore::UseBackend(Platform::FileSettingsBackend::InUserDataFolder());
        Platform::Services::SetGameServices(std::make_shared<Platform::LocalGameServices>());
        Settings::SettingsController::SET_LANGUAGE("en");
        std::string error;
        ASSERT_TRUE(window.Open({kWidth, kHeight, false}, error)) << error;
        SettleWindow(window);
        Platform::SceneManager::RegisterScene(ScenesManager::MainMenu, [this] {
            main = Brevane::MainScene::Build();
        });
        Brevane::EntranceScene::Layout layout;
        layout.configPackFile = BREVANE_CONFIG_PACK_FILE;
        scene = Brevane::EntranceScene::Build(layout);
    }
    // Closed as the player closes it: the window's quit, then the game's save at exit.
    void CloseGame() {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        window.Frame(kDt);
        EXPECT_TRUE(window.QuitRequested());
        EXPECT_EQ(Brevane::SaveSettingsAtExit(0), 0);
        window.Close();
        ResetAll();
    }
    template <class Pred>
    bool FramesUntil(Pred pred, int limit = 2000) {
        for (int i = 0; i < limit && !pred(); ++i) window.Frame(kDt);
        return pred();
    }
    void WaitForMain() {
        ASSERT_TRUE(FramesUntil([&] { return scene.initializer->CurrentStage() == Stage::HandedOver; }));
        ASSERT_TRUE(FramesUntil([&] {
            return main.mainMenuScreen && main.mainMenuScreen->Has<Brevane::ActiveComponent>() &&
                   !Brevane::UI::LoaderView::INSTANCE()->IsShown();
        }, 400));
        EXPECT_EQ(Platform::SceneManager::ActiveSceneName(), ScenesManager::MainMenu);
    }
    // Points over the platform button, u and v from 0.1 to 0.9 of its rectangle.
    std::vector<Platform::Vector2> ButtonGrid() const {
        std::vector<Platform::Vector2> points;
        const Platform::Corners c = scene.googleSignInButton->Rect().WorldCorners();
        for (float u = 0.1f; u <= 0.9f; u += 0.1f)
            for (float v = 0.1f; v <= 0.9f; v += 0.2f)
                points.push_back(c.points[0] + (c.points[3] - c.points[0]) * u + (c.points[1] - c.points[0]) * v);
        return points;
    }
    Platform::Color Pixel(Platform::Vector2 p) const {
        return window.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // The count of the player's hard currency; -1 without it.
    static int64_t HardCurrency() {
        for (const auto& node : OstrumEcs::Ecs::NodesOf<Brevane::Nodes::EquipmentSystem_UserGaveItemNode>())
            if (node->GetEntity().ConfigPath == "items/hard-currency")
                if (const auto* count = node->GetEntity().Get<Brevane::CountComponent>()) return count->Count;
        return -1;
    }
    static void GiveHardCurrency(int32_t amount) {
        for (const auto& node : OstrumEcs::Ecs::NodesOf<Brevane::Nodes::EquipmentSystem_UserGaveItemNode>())
            if (node->GetEntity().ConfigPath == "items/hard-currency") {
                node->EntityPtr()->SendEvent(Brevane::ChangeCountEvent(amount));
                return;
            }
        ADD_FAILURE() << "the player holds no hard currency";
    }
    bool AnyFileHolds(const std::string& text) const {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (body.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::filesystem::path dir;
    Brevane::EntranceScene::Objects scene;
    Brevane::MainScene::Objects main;
    Platform::Sdl::DesktopWindow window;
};

// The first start asks, the local profile is clicked with the mouse and signs in; the window is
// closed, and the next start asks nothing, signs the same profile in and reaches "Main".
TEST_F(LocalProfileWindowTest, OnceTheLocalProfileIsChosenTheNextStartAsksNothingAndReachesMain) {
    StartGame();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(FramesUntil([&] { return scene.initializer->CurrentStage() == Stage::WaitingForChoice; }));
    window.Frame(kDt);
    window.Advance(kDt);
    // The question is on screen: the platform button's middle, below its label, in its own colour,
    // over most of its rectangle.
    const std::vector<Platform::Vector2> grid = ButtonGrid();
    const Platform::Vector2 middle = scene.googleSignInButton->Rect().Position();
    const Platform::Color buttonColor = Pixel({middle.x, middle.y - 14.0f});
    int onButton = 0;
    for (const Platform::Vector2& p : grid) onButton += Near(Pixel(p), buttonColor);
    EXPECT_GT(onButton, static_cast<int>(grid.size()) / 2);
    KeepScreenshot(window, "local-profile-first-start-question");
    window.Present();

    const int x = static_cast<int>(middle.x), y = kHeight - static_cast<int>(middle.y);
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    PushMouse(SDL_MOUSEBUTTONUP, x, y);
    window.Frame(kDt);
    EXPECT_FALSE(scene.signInDialog->ActiveSelf());
    WaitForMain();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Brevane::Injection::AUTH_API->CurrentAuth());
    const Brevane::AuthSuccessData first = *Brevane::Injection::AUTH_API->CurrentAuth();
    EXPECT_EQ(first.Id.rfind(Platform::LocalGameServices::PROFILE_ID_PREFIX, 0), 0u) << first.Id;
    // Progress made in this start: hard currency given, stored at once and mirrored to the slot.
    const int64_t hardBefore = HardCurrency();
    ASSERT_GE(hardBefore, 0);
    GiveHardCurrency(50);
    for (int i = 0; i < 80; ++i) window.Frame(kDt); // past the summary's delayed commit
    EXPECT_TRUE(std::filesystem::exists(dir / "saved-games" / "BVsavedGame.slot"));
    CloseGame();

    StartGame();
    ASSERT_FALSE(HasFatalFailure());
    // Behind the loading screen, where the first start asked, nothing of the question is drawn.
    ASSERT_TRUE(FramesUntil([&] { return scene.initializer->StepsDone() == 5; }));
    window.Advance(kDt);
    EXPECT_FALSE(scene.signInDialog->ActiveSelf());
    int stillOnButton = 0;
    for (const Platform::Vector2& p : grid) stillOnButton += Near(Pixel(p), buttonColor);
    EXPECT_EQ(stillOnButton, 0);
    KeepScreenshot(window, "local-profile-second-start-no-question");
    window.Present();
    WaitForMain();
    if (HasFatalFailure()) return;
    EXPECT_NE(scene.initializer->CurrentStage(), Stage::WaitingForChoice);
    EXPECT_EQ(HardCurrency(), hardBefore + 50) << "the same progress comes back";
    ASSERT_TRUE(Brevane::Injection::CLOUD_SAVING);
    EXPECT_EQ(Brevane::Injection::CLOUD_SAVING->CloudSaveData().Hard, hardBefore + 50) << "and the same summary";
    window.Advance(kDt);
    KeepScreenshot(window, "local-profile-second-start-main");
    window.Present();

    // The same profile, under a code of this start that no file of the data folder holds.
    ASSERT_TRUE(Brevane::Injection::AUTH_API->CurrentAuth());
    const Brevane::AuthSuccessData second = *Brevane::Injection::AUTH_API->CurrentAuth();
    EXPECT_EQ(second.Id, first.Id);
    EXPECT_NE(second.Token, first.Token);
    EXPECT_FALSE(AnyFileHolds(first.Token));
    EXPECT_FALSE(AnyFileHolds(second.Token));
}

} // namespace
} // namespace DesktopTest
