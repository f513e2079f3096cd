#pragma once
#include "platform/settings_store.h"
#include <string>

#include "tests/support/campaign_runs.h"
#include "app/entrance_scene.h"
#include "app/main_scene.h"
#include "battle/battle_field_util.h"
#include "desktop/windowed_game.h"
#include "ecs/engine/app_utils.h"
#include "platform/art/art_library.h"
#include "platform/art/shape.h"
#include "platform/scene_manager.h"
#include "app/game_initializer.h"
#include "interfaces/settings/settings_controller.h"
#include "tests/app/app_fixture.h"
#include "tests/desktop/desktop_fixture.h"
#include "ui/screens/loading_screen.h"
#include "ui/screens/main_menu_view.h"

namespace DesktopTest {

using Stage = Brevane::GameInitializer::Stage;

// The start-up scene in the window, as a player sees it.
class EntranceWindowFixture : public AppTest::AppFixture {
protected:
    void SetUp() override {
        AppTest::AppFixture::SetUp();
        UseContent();
        StartEntrance();
    }
    // Fresh phone services, the language, the window and the start-up scene in it.
    void StartEntrance(const char* language = "en") {
        services = std::make_shared<AppTest::ScriptedGameServices>();
        Platform::Services::SetGameServices(services);
        Settings::SettingsController::SET_LANGUAGE(language);
        std::string error;
        ASSERT_TRUE(window.Open({kWidth, kHeight, false}, error)) << error;
        SettleWindow(window);
        Brevane::EntranceScene::Layout layout;
        layout.configPackFile = BREVANE_CONFIG_PACK_FILE;
        scene = Brevane::EntranceScene::Build(layout);
    }
    void TearDown() override {
        window.Close();
        AppTest::AppFixture::TearDown();
    }
    template <class Pred>
    bool FramesUntil(Pred pred, int limit = 2000) {
        for (int i = 0; i < limit && !pred(); ++i) window.Frame(kDt);
        return pred();
    }
    // A point of a rectangle in screen pixels, u and v from 0 to 1 from its bottom-left corner.
    static Platform::Vector2 At(const Platform::RectTransform& r, float u, float v) {
        const Platform::Corners c = r.WorldCorners();
        return c.points[0] + (c.points[3] - c.points[0]) * u + (c.points[1] - c.points[0]) * v;
    }
    void Keep(const std::string& name) { KeepScreenshot(window, name); }
    // A mouse click in the middle of a rectangle, then one frame.
    void ClickOn(const Platform::RectTransform& rect) {
        const Platform::Vector2 middle = At(rect, 0.5f, 0.5f);
        const int x = static_cast<int>(middle.x), y = kHeight - static_cast<int>(middle.y);
        PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
        PushMouse(SDL_MOUSEBUTTONUP, x, y);
        window.Frame(kDt);
    }
    // Pixels inside an object's rectangle near the fill of a sprite, as last drawn; -1 without
    // the object or the sprite.
    int PixelsOf(const Platform::SceneObject* picture, const std::string& sprite) {
        const auto* entry = Platform::Art::ArtLibrary::FindSprite(sprite);
        if (!picture || !entry) return -1;
        const Platform::Corners c = picture->Rect().WorldCorners();
        int n = 0;
        for (int x = static_cast<int>(c.points[0].x); x < static_cast<int>(c.points[3].x); ++x)
            for (int y = static_cast<int>(c.points[0].y); y < static_cast<int>(c.points[1].y); ++y)
                if (x >= 0 && y >= 0 && x < kWidth && y < kHeight)
                    n += Near(window.PixelAt(x, y), entry->style.fill, 10.0f / 255.0f);
        return n;
    }
    // The share of an object's rectangle that shows the sprite's own picture at each point: a
    // scene is told from a flat field and from every other place by its shapes, not by one colour.
    float PictureShare(const Platform::SceneObject* picture, const std::string& sprite) {
        const auto* entry = Platform::Art::ArtLibrary::FindSprite(sprite);
        if (!picture || !entry) return -1.0f;
        const Platform::Corners c = picture->Rect().WorldCorners();
        const float x0 = c.points[0].x, y0 = c.points[0].y;
        const float w = c.points[3].x - x0, h = c.points[1].y - y0;
        if (!(w > 0 && h > 0)) return 0.0f;
        int shown = 0, opaque = 0;
        for (int x = static_cast<int>(x0); x < static_cast<int>(x0 + w); ++x)
            for (int y = static_cast<int>(y0); y < static_cast<int>(y0 + h); ++y) {
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                const int px = static_cast<int>((static_cast<float>(x) + 0.5f - x0) / w * entry->style.width);
                const int py = static_cast<int>((static_cast<float>(y) + 0.5f - y0) / h * entry->style.height);
                const Platform::Color expected = Platform::Art::ShapePixel(entry->style, px, py);
                if (expected.a < 0.99f) continue;
                ++opaque;
                shown += Near(window.PixelAt(x, y), expected, 12.0f / 255.0f);
            }
        return opaque > 0 ? static_cast<float>(shown) / static_cast<float>(opaque) : 0.0f;
    }
    // "Main" as the game registers it, its objects kept for the test.
    void RegisterMain() {
        Platform::SceneManager::RegisterScene(ScenesManager::MainMenu, [this] {
            main = Brevane::MainScene::Build();
            mainOpen = true;
        });
    }
    // A player who has won the novice's four tutorial battles in an earlier session: the menu
    // opens on the campaign. Called before start-up reads the stored progress.
    static void StorePassedTutorial() {
        Platform::SettingsStore::SetString("TutorialProgress", "{heroes/novice/hero: 4}");
    }
    // As a guest, through start-up, to "Main" with the loader gone.
    void ReachMain() {
        RegisterMain();
        ASSERT_TRUE(FramesUntil([&] { return scene.initializer->CurrentStage() == Stage::WaitingForChoice; }));
        window.Frame(kDt);
        const Platform::Vector2 middle = scene.guestSignInButton->Rect().Position();
        const int x = static_cast<int>(middle.x), y = kHeight - static_cast<int>(middle.y);
        PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
        PushMouse(SDL_MOUSEBUTTONUP, x, y);
        window.Frame(kDt);
        ASSERT_TRUE(FramesUntil([&] { return scene.initializer->CurrentStage() == Stage::HandedOver; }));
        ASSERT_TRUE(FramesUntil([&] { return mainOpen && !Brevane::UI::LoaderView::INSTANCE()->IsShown(); }, 400));
    }
    // A player past the lessons, as a guest through start-up to the menu, clicks its campaign
    // button; `menu` is the menu's view.
    void ClickCampaignFromTheMenu(Brevane::MainMenuView*& menu) {
        StorePassedTutorial();
        ReachMain();
        ASSERT_FALSE(HasFatalFailure());
        menu = nullptr;
        for (auto* root : Platform::SceneObject::Roots())
            if (!menu) menu = root->GetBehaviourInChildren<Brevane::MainMenuView>(true);
        ASSERT_TRUE(menu && menu->campaignButton.Get());
        for (int i = 0; i < 5; ++i) window.Frame(kDt);
        ClickOn(menu->campaignButton->GetSceneObject()->Rect());
    }
    // As a guest to "Main", then a forest run started as the menu's campaign button starts it.
    void ReachShippedBattle() {
        ReachMain();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(TestSupport::CampaignRuns::StartRun(0, 0));
        WaitForMainWithItsBattle();
    }
    // The started run's first battle on the field, the loader gone.
    void WaitForMainWithItsBattle() {
        ASSERT_TRUE(FramesUntil([] {
            const auto* field = Brevane::BattleFieldUtil::GetBattleField();
            return field && field->Units;
        }, 400));
        ASSERT_TRUE(FramesUntil([] { return !Brevane::UI::LoaderView::INSTANCE()->IsShown(); }, 400));
    }
    Platform::Color Pixel(Platform::Vector2 p) const {
        return window.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    std::shared_ptr<AppTest::ScriptedGameServices> services;
    Brevane::EntranceScene::Objects scene;
    Brevane::MainScene::Objects main;
    bool mainOpen = false;
    Platform::Sdl::DesktopWindow window;
};

// Through start-up as a guest into the shipped battle, past its countdown.
class ShippedBattleWindowFixture : public EntranceWindowFixture {
protected:
    void SetUp() override {
        EntranceWindowFixture::SetUp();
        if (HasFatalFailure()) return;
        ReachShippedBattle();
        if (HasFatalFailure()) return;
        for (int i = 0; i < 80; ++i) window.Frame(kDt); // the countdown
    }
};

} // namespace DesktopTest
