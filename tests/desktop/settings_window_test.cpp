// "Main" in the window: the settings dialog over the main menu, played with the mouse: a volume
// dragged, the language switched to Russian and back, and the dialog closed.
#include <string>

#include "interfaces/settings/settings_controller.h"
#include "battle/unit_state_markers.h"
#include "ecs/ecs.h"
#include "presentation/screen_events.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "ui/text/i18n.h"
#include "ui/text/settings_dialog_controller.h"
#include "ui/screens/main_menu_view.h"
#include "platform/art/art_library.h"

namespace DesktopTest {
namespace {

using Settings::SettingsController;

class SettingsWindowTest : public EntranceWindowFixture {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) window.Frame(kDt);
    }
    static int X(Platform::Vector2 p) { return static_cast<int>(p.x); }
    static int Y(Platform::Vector2 p) { return kHeight - static_cast<int>(p.y); }
    // The dialog's title as drawn now.
    std::string Title() const {
        auto* title = main.settingsDialog.root->FindChild("Content")->FindChild("Panel")->FindChild("Title");
        return title ? title->GetBehaviour<Platform::Text>()->GetText() : std::string();
    }
    // The label of the menu's chests button, as drawn now.
    std::string MenuLabel() const {
        auto* button = main.chestStorage.showButton;
        auto* text = button ? button->Owner().GetBehaviourInChildren<Platform::Text>(true) : nullptr;
        return text ? text->GetText() : std::string();
    }
    // The language button opens the list; a click on a language chooses it and closes the list.
    void ChooseLanguage(Brevane::UI::SettingsDialogController* dialog, const std::string& code) {
        OpenLanguages(dialog);
        if (HasFatalFailure()) return;
        ClickOn(dialog->languageSelector->GetItem(code)->Owner().Rect());
        Frames(2);
        ASSERT_TRUE(FramesUntil([&] { return !dialog->languageSelector->Owner().ActiveInHierarchy(); }, 30))
            << "the list closed after the choice";
    }
    void OpenLanguages(Brevane::UI::SettingsDialogController* dialog) {
        ClickOn(dialog->languageButton->Owner().Rect());
        ASSERT_TRUE(FramesUntil([&] { return dialog->languageSelector->Owner().ActiveInHierarchy(); }, 30))
            << "one click on the language button opens the list";
        Frames(15); // the list's fade
    }
};

TEST_F(SettingsWindowTest, TheDialogTakesADraggedVolumeAndSwitchesTheLanguageToRussianAndBack) {
    StorePassedTutorial();
    ReachMain();
    if (HasFatalFailure()) return;
    Brevane::UI::SettingsDialogController* dialog = main.settingsDialog.dialog;
    ASSERT_TRUE(dialog);
    // The menu's settings button does not exist yet: its request, as the button will send it.
    OstrumEcs::Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::SETTINGS));
    Frames(3);
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_TRUE(main.mainMenuScreen->Has<Brevane::ActiveComponent>()) << "the menu stands under the dialog";
    EXPECT_GT(PixelsOf(dialog->objectToToggle->FindChild("Panel"), "settings-panel"), 100000);
    EXPECT_EQ(Title(), "Settings");
    EXPECT_EQ(dialog->musicVolumeText->GetText(), "25%");
    // The panel hides the menu under it: over the campaign button it shows its own colour alone.
    Frames(30); // its opening
    const auto* panelSprite = Platform::Art::ArtLibrary::FindSprite("settings-panel");
    ASSERT_TRUE(panelSprite);
    const Platform::Vector2 underneath = At(main.mainMenu.view->campaignButton->Owner().Rect(), 0.15f, 0.5f);
    EXPECT_TRUE(Near(Pixel(underneath), panelSprite->style.fill, 2.0f / 255.0f)) << "the campaign button shows through";
    const std::string englishMenuLabel = MenuLabel();
    ASSERT_FALSE(englishMenuLabel.empty());
    Keep("settings-opened");

    // The music slider pressed near its left end and dragged to 70 per cent of its width.
    const Platform::RectTransform& slider = dialog->musicSlider->Rect();
    const Platform::Vector2 from = At(slider, 0.1f, 0.5f), to = At(slider, 0.7f, 0.5f);
    PushMouse(SDL_MOUSEBUTTONDOWN, X(from), Y(from));
    window.Frame(kDt);
    for (int step = 1; step <= 6; ++step) {
        const Platform::Vector2 p = from + (to - from) * (step / 6.0f);
        PushMouse(SDL_MOUSEMOTION, X(p), Y(p));
        window.Frame(kDt);
    }
    PushMouse(SDL_MOUSEBUTTONUP, X(to), Y(to));
    Frames(2);
    EXPECT_NEAR(SettingsController::MUSIC_VOLUME(), 70.0f, 1.5f);
    EXPECT_EQ(dialog->musicVolumeText->GetText(),
              std::to_string(static_cast<int>(SettingsController::MUSIC_VOLUME())) + "%");
    EXPECT_EQ(SettingsController::SOUNDS_VOLUME(), 50.0f) << "the other slider stays";
    EXPECT_GT(PixelsOf(&dialog->musicSlider->Owner(), "settings-slider-fill"), PixelsOf(&dialog->soundsSlider->Owner(), "settings-slider-fill"))
        << "the music bar is filled further than the sound bar at 50";
    Keep("settings-volume-dragged");

    ChooseLanguage(dialog, "ru");
    if (HasFatalFailure()) return;
    EXPECT_EQ(SettingsController::LANGUAGE(), "ru");
    EXPECT_EQ(MultiLanguage::I18N::Language(), "ru");
    EXPECT_EQ(Title(), "Настройки");
    EXPECT_EQ(dialog->currentLanguage->GetText(), "Русский");
    EXPECT_EQ(MenuLabel(), MultiLanguage::I18N::GetString("chest-storage.button")) << "the menu under it is re-drawn";
    EXPECT_NE(MenuLabel(), englishMenuLabel);
    Keep("settings-russian");

    ChooseLanguage(dialog, "en");
    if (HasFatalFailure()) return;
    EXPECT_EQ(SettingsController::LANGUAGE(), "en");
    EXPECT_EQ(Title(), "Settings");
    EXPECT_EQ(dialog->currentLanguage->GetText(), "English");
    EXPECT_EQ(MenuLabel(), englishMenuLabel);

    ClickOn(main.settingsDialog.closeButton->Owner().Rect());
    Frames(2);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(main.mainMenuScreen->Has<Brevane::ActiveComponent>());
    // The menu's tutorial buttons under it have edges of a shade near the panel's.
    EXPECT_LT(PixelsOf(dialog->objectToToggle->FindChild("Panel"), "settings-panel"), 100);
    Keep("settings-closed");

    // Closed with its list open, the dialog opens again with the list closed, and the first click
    // on the language button opens it.
    OstrumEcs::Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::SETTINGS));
    Frames(3);
    ASSERT_TRUE(dialog->IsShown());
    OpenLanguages(dialog);
    if (HasFatalFailure()) return;
    ClickOn(main.settingsDialog.closeButton->Owner().Rect());
    Frames(2);
    OstrumEcs::Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::SETTINGS));
    Frames(20);
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_FALSE(dialog->languageSelector->Owner().ActiveInHierarchy()) << "the list waits for its button";
    OpenLanguages(dialog);
    Keep("settings-reopened-languages");
}

} // namespace
} // namespace DesktopTest
