// The shipped game's menus in the window, played with the mouse from start-up: the guest button,
// the main menu with its picture, buttons and both panels, the settings dialog opened from the
// menu's own button (a volume dragged, the language switched to Russian and back under the menu's
// labels), then the campaign button starting the first battle behind the loader without the
// panels, and the battle's pause dialog opened and resumed.
#include <string>

#include "interfaces/settings/settings_controller.h"
#include "battle/unit_state_markers.h"
#include "ecs/ecs.h"
#include "platform/time.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "ui/equipment/equipment_screen_controller.h"
#include "ui/text/pause_dialog.h"
#include "ui/screens/bottom_panel_controller.h"
#include "ui/screens/main_menu_view.h"
#include "ui/screens/top_panel_controller.h"
#include "ui/text/i18n.h"
#include "ui/text/settings_dialog_controller.h"

namespace DesktopTest {
namespace {

using Platform::SceneObject;
using Platform::Vector2;
using Settings::SettingsController;

class MenusWindowTest : public EntranceWindowFixture {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) window.Frame(kDt);
    }
    static int X(Vector2 p) { return static_cast<int>(p.x); }
    static int Y(Vector2 p) { return kHeight - static_cast<int>(p.y); }
    static SceneObject* Of(const Platform::Behaviour* b) { return b ? b->GetSceneObject() : nullptr; }
    // The text drawn on a button, as it stands now.
    static std::string LabelOf(const Platform::Behaviour* button) {
        const auto* text = button ? button->Owner().GetBehaviourInChildren<Platform::Text>(true) : nullptr;
        return text ? text->GetText() : std::string("(none)");
    }
    static float Bottom(const SceneObject* o) { return o->Rect().WorldCorners().points[0].y; }
    static float Top(const SceneObject* o) { return o->Rect().WorldCorners().points[1].y; }
    Brevane::MainMenuView* View() const { return main.mainMenu.view; }
    Brevane::UI::TopPanelController* TopPanel() const { return main.topPanel.panel; }
    Brevane::UI::BottomPanelController* BottomPanel() const { return main.bottomPanel.panel; }
    bool PanelsShown() const {
        return TopPanel()->objectToToggle.Get()->ActiveInHierarchy() ||
               BottomPanel()->objectToToggle.Get()->ActiveInHierarchy();
    }
    void ChooseLanguage(Brevane::UI::SettingsDialogController* dialog, const std::string& code) {
        // The list stays open after a choice; a press on the button would close it.
        if (!dialog->languageDropdownAnimator->GetBool(Brevane::UI::SettingsDialogController::SHOW))
            ClickOn(dialog->languageButton->Owner().Rect());
        ASSERT_TRUE(FramesUntil([&] { return dialog->languageSelector->Owner().ActiveInHierarchy(); }, 30));
        Frames(15); // the list's fade
        ClickOn(dialog->languageSelector->GetItem(code)->Owner().Rect());
        Frames(2);
    }
    void DragSlider(const Platform::RectTransform& slider, float from_u, float to_u) {
        const Vector2 from = At(slider, from_u, 0.5f), to = At(slider, to_u, 0.5f);
        PushMouse(SDL_MOUSEBUTTONDOWN, X(from), Y(from));
        window.Frame(kDt);
        for (int step = 1; step <= 6; ++step) {
            const Vector2 p = from + (to - from) * (step / 6.0f);
            PushMouse(SDL_MOUSEMOTION, X(p), Y(p));
            window.Frame(kDt);
        }
        PushMouse(SDL_MOUSEBUTTONUP, X(to), Y(to));
        Frames(2);
    }
};

TEST_F(MenusWindowTest, TheMenuItsSettingsAndItsCampaignButtonPlayedWithTheMouse) {
    StorePassedTutorial();
    ReachMain();
    if (HasFatalFailure()) return;
    Frames(10);
    ASSERT_TRUE(View() && TopPanel() && BottomPanel());
    EXPECT_TRUE(main.mainMenuScreen->Has<Brevane::ActiveComponent>());

    // The menu screens stand over the whole window, so each screen's backdrop covers it.
    const SceneObject* screens = main.root->FindChild("Screens");
    ASSERT_TRUE(screens);
    const Platform::Corners window_corners = screens->Rect().WorldCorners();
    EXPECT_NEAR(window_corners.points[0].x, 0, 1);
    EXPECT_NEAR(window_corners.points[0].y, 0, 1);
    EXPECT_NEAR(window_corners.points[2].x, kWidth, 1);
    EXPECT_NEAR(window_corners.points[2].y, kHeight, 1);
    const Platform::Color backdrop = Platform::Art::ArtLibrary::FindSprite("main-menu-backdrop")->style.fill;
    EXPECT_TRUE(Near(Pixel({kWidth * 0.22f, kHeight * 0.875f}), backdrop)) << "the menu's backdrop between its picture and the top panel";
    EXPECT_TRUE(Near(Pixel({2, kHeight / 2.0f}), backdrop)) << "and at the window's edge";
    // The buttons over the tab bar stand clear of its top edge.
    const SceneObject* tabBar = main.bottomPanel.root;
    EXPECT_GT(Bottom(&main.chestStorage.showButton->Owner()), Top(tabBar)) << "the menu's chests button";
    EXPECT_GT(Bottom(Of(main.equipment.controller->selectButton.Get())), Top(tabBar)) << "the hero's select button";

    // The forest between its arrows, the campaign and settings buttons, and both panels.
    EXPECT_GT(PictureShare(View()->LocationObject(), "main-menu-location-forest"), 0.8f) << "the forest's picture";
    EXPECT_GT(PixelsOf(Of(View()->campaignButton.Get()), "main-menu-campaign-button"), 2000) << "the campaign button";
    EXPECT_GT(PixelsOf(Of(View()->settingsButton.Get()), "main-menu-settings-button"), 500) << "the settings button";
    EXPECT_GT(PixelsOf(Of(View()->rightArrowButton.Get()), "main-menu-arrow"), 500) << "the right arrow";
    EXPECT_GT(PixelsOf(TopPanel()->objectToToggle.Get(), "top-panel"), 5000) << "the top panel";
    EXPECT_GT(PixelsOf(BottomPanel()->objectToToggle.Get(), "bottom-panel"), 2000) << "the tab bar";
    EXPECT_GT(PixelsOf(Of(BottomPanel()->screensSelector->GetItem(Brevane::ScreenTypes::CALENDAR)), "tab-back"), 1200)
        << "a tab";
    EXPECT_EQ(LabelOf(View()->campaignButton.Get()), "Campaign");
    Keep("menus-main-menu");

    // The settings button opens the dialog over the menu.
    ClickOn(Of(View()->settingsButton.Get())->Rect());
    Frames(3);
    Brevane::UI::SettingsDialogController* dialog = main.settingsDialog.dialog;
    ASSERT_TRUE(dialog->IsShown()) << "the menu's settings button opens the dialog";
    EXPECT_TRUE(main.mainMenuScreen->Has<Brevane::ActiveComponent>()) << "the menu stands under it";
    EXPECT_GT(PixelsOf(dialog->objectToToggle->FindChild("Panel"), "settings-panel"), 100000);
    DragSlider(dialog->soundsSlider->Rect(), 0.5f, 0.2f);
    EXPECT_NEAR(SettingsController::SOUNDS_VOLUME(), 20.0f, 1.5f);
    EXPECT_EQ(dialog->soundsVolumeText->GetText(),
              std::to_string(static_cast<int>(SettingsController::SOUNDS_VOLUME())) + "%");
    Keep("menus-settings-sounds-dragged");

    ChooseLanguage(dialog, "ru");
    if (HasFatalFailure()) return;
    EXPECT_EQ(SettingsController::LANGUAGE(), "ru");
    EXPECT_EQ(LabelOf(View()->campaignButton.Get()), "Кампания") << "the menu under the dialog is re-drawn";
    EXPECT_EQ(LabelOf(main.chestStorage.showButton), "Сундуки");
    Keep("menus-settings-russian");
    ChooseLanguage(dialog, "en");
    if (HasFatalFailure()) return;
    EXPECT_EQ(LabelOf(View()->campaignButton.Get()), "Campaign");
    EXPECT_EQ(LabelOf(main.chestStorage.showButton), "Chests");
    ClickOn(main.settingsDialog.closeButton->Owner().Rect());
    Frames(3);
    ASSERT_FALSE(dialog->IsShown());

    // The campaign button: the loader over the wait, then the first battle without the panels.
    ClickOn(Of(View()->campaignButton.Get())->Rect());
    ASSERT_TRUE(FramesUntil([] { return Brevane::UI::LoaderView::INSTANCE()->IsShown(); }, 30))
        << "the loader covers the battle's loading";
    Keep("menus-campaign-loading");
    WaitForMainWithItsBattle();
    if (HasFatalFailure()) return;
    Frames(80); // the countdown
    EXPECT_FALSE(main.mainMenuScreen->Has<Brevane::ActiveComponent>());
    EXPECT_FALSE(PanelsShown()) << "a battle shows neither panel";
    EXPECT_LT(PixelsOf(BottomPanel()->GetSceneObject(), "bottom-panel"), 50);
    EXPECT_LT(PixelsOf(TopPanel()->GetSceneObject(), "top-panel"), 50);
    // The field, its frames and the bars cover much of it; what shows between them is the forest.
    const float forest = PictureShare(main.battleBackground.root, "battle-bg-forest");
    EXPECT_GT(forest, 0.3f) << "the forest stage's background under the field";
    EXPECT_LT(PictureShare(main.battleBackground.root, "battle-bg-temple"), forest / 2) << "a forest is no temple";
    Keep("menus-campaign-battle");

    // The pause dialog, opened and resumed with the mouse.
    Brevane::PauseDialog* pause = main.battle.pauseDialog;
    ASSERT_TRUE(pause && pause->pauseButton && pause->resumeButton);
    ClickOn(pause->pauseButton->Rect());
    ASSERT_TRUE(pause->IsShown());
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f);
    Frames(2);
    Keep("menus-battle-paused");
    ClickOn(pause->resumeButton->Rect());
    EXPECT_FALSE(pause->IsShown());
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(PanelsShown());
}

} // namespace
} // namespace DesktopTest
