// The settings dialog as a modal screen of "Main": its volumes, energy saving, language list and
// the studio's pages, each stored as it changes; and the battle's pause over the time channels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interfaces/settings/settings_controller.h"
#include "battle/unit_state_markers.h"
#include "ecs/engine/time_controller.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "platform/widgets.h"
#include "presentation/screen_events.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "ui/screens/screen_components.h"
#include "ui/screens/screen_entity.h"
#include "ui/text/i18n.h"
#include "ui/text/i18n_controller.h"
#include "ui/text/pause_dialog.h"
#include "ui/text/settings_dialog_builder.h"
#include "ui/text/text_state_view.h"

namespace {

using MultiLanguage::I18N;
using OstrumEcs::Ecs;
using Platform::SceneObject;
using Settings::SettingsController;
using UI = Brevane::UI::SettingsDialogController;

class SettingsDialogTest : public ::testing::Test {
protected:
    // The order matters: state is reset first, then the language files' folder is set, the
    // registry is started, and the scene is built on top of these. The listeners come last, so
    // nothing told while the scene was being made is counted by the tests.
    void SetUp() override {
        TestSupport::ResetGameState();
        Platform::Paths::SetContentFolder(std::string(BREVANE_SOURCE_DIR) + "/tests/config-fixtures/languages");
        TestSupport::StartGameRegistry();
        {
            Platform::ScopedSceneBuild build;
            auto* controller = SceneObject::Create("I18NController")->AddBehaviour<MultiLanguage::I18NController>();
            SceneObject::Create("I18NConnector")->AddBehaviour<MultiLanguage::I18NConnector>()->controller = controller;
            menu = Brevane::CreateScreenEntity("MainMenuScreen", Brevane::ScreenTypes::MAIN_MENU);
            objects = Brevane::BuildSettingsDialog(nullptr, Brevane::SettingsDialogLayout{});
            // A text elsewhere in the scene, hidden, as the menus' texts are while the dialog is open.
            SceneObject* label = SceneObject::Create("Hidden");
            hidden = label->AddBehaviour<MultiLanguage::TextState>();
            hidden->textMesh = label->AddBehaviour<Platform::Text>();
            hidden->translationKey = "hello";
            hidden->isAutofillableOnStart = true;
            // Switched off within the build, before the first frame. The language test uses it to
            // check that a text which is not showing still gets its words changed.
            label->SetActive(false);
        }
        // One frame runs so that the scene's behaviours have begun before a test touches them. A
        // step of 1/64 second is exact in binary.
        Platform::Engine::Step(1.0f / 64);
        dialog = objects.dialog;
        SettingsController::OnLanguageChanged().AddListener([this](const std::string& code) { languages.push_back(code); });
        SettingsController::OnMusicVolumeChanged().AddListener([this] { ++musicChanges; });
    }
    void TearDown() override { TestSupport::ResetGameState(); }

    // Opens by way of the screen request, not by calling the dialog, so the tests also cover the
    // path from the event to the shown dialog.
    static void Open() { Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::SETTINGS)); }
    bool SettingsActive() const { return objects.entity->Has<Brevane::ActiveComponent>(); }

    OstrumEcs::EntityPtr menu;
    Brevane::SettingsDialogObjects objects;
    Brevane::UI::SettingsDialogController* dialog = nullptr;
    MultiLanguage::TextState* hidden = nullptr;
    // The language codes as they are told, in order and with repeats. Repeats matter, since
    // storing the same language again is told as well.
    std::vector<std::string> languages;
    int musicChanges = 0;
};

TEST_F(SettingsDialogTest, OpensOverTheMenuAsAModalScreenAndEachCloseButtonHidesIt) {
    ASSERT_TRUE(menu->Has<Brevane::ActiveComponent>());
    EXPECT_FALSE(dialog->IsShown());
    // Going round twice also shows that the dialog can be opened again after it was closed.
    for (Platform::Button* close : {objects.closeButton, objects.veilButton}) {
        Open();
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_TRUE(SettingsActive());
        EXPECT_TRUE(menu->Has<Brevane::ActiveComponent>()) << "a modal screen leaves the menu standing";
        close->Click();
        EXPECT_FALSE(dialog->IsShown());
        EXPECT_FALSE(SettingsActive());
        EXPECT_TRUE(menu->Has<Brevane::ActiveComponent>());
    }
    // Another screen's request closes it too.
    Open();
    // The request names the menu, which has been active all along under the modal dialog, and
    // still the dialog has to go.
    Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::MAIN_MENU));
    EXPECT_FALSE(dialog->IsShown());
}

TEST_F(SettingsDialogTest, TheVolumesShowTheirWholePercentStoreTheValueAndTheToggleStoresEnergySaving) {
    // Stored before the dialog is shown, to see it read from the settings. 62.5 is told as 62%, so
    // the shown number is cut, not rounded.
    SettingsController::SET_SOUNDS_VOLUME(62.5f);
    Open();
    // The first showing takes the stored settings and writes them back once.
    EXPECT_EQ(dialog->musicSlider->Value(), 25.0f);
    EXPECT_EQ(dialog->musicVolumeText->GetText(), "25%");
    EXPECT_EQ(dialog->soundsVolumeText->GetText(), "62%");
    // Writing the value back at the first showing is told once, so the counts below start from 1.
    EXPECT_EQ(musicChanges, 1);
    EXPECT_FALSE(dialog->energySafe->IsOn());

    struct Case {
        float value;
        const char* shown;
        float stored;
    };
    // The text and the stored value part ways: 37.9 is shown as 37% but stored as 37.9, and 0.4
    // shows 0% without being stored as 0. Past the end, 140 is held at 100 by the slider, so both
    // show and store 100.
    for (const Case& c : {Case{37.9f, "37%", 37.9f}, Case{0.4f, "0%", 0.4f}, Case{100.0f, "100%", 100.0f},
                          Case{140.0f, "100%", 100.0f}}) {
        SCOPED_TRACE(c.value);
        dialog->musicSlider->SetValue(c.value);
        EXPECT_EQ(dialog->musicVolumeText->GetText(), c.shown);
        EXPECT_EQ(SettingsController::MUSIC_VOLUME(), c.stored);
        dialog->soundsSlider->SetValue(c.value);
        EXPECT_EQ(dialog->soundsVolumeText->GetText(), c.shown);
        EXPECT_EQ(SettingsController::SOUNDS_VOLUME(), c.stored);
    }
    // The sum is 1 from the first showing plus one each for 37.9, 0.4 and 100.
    EXPECT_EQ(musicChanges, 4) << "140 holds at 100, already stored: no change to tell";

    std::vector<bool> energy;
    SettingsController::OnEnergySafeChanged().AddListener([&](bool on) { energy.push_back(on); });
    dialog->energySafe->OnPointerClick({});
    EXPECT_TRUE(SettingsController::IS_ENERGY_SAFE());
    EXPECT_EQ(energy, std::vector<bool>{true});

    // Reopened, the controls are not wired a second time.
    dialog->Close();
    Open();
    dialog->musicSlider->SetValue(12.0f);
    // One more than before, for one move of the slider. Closing and reopening in between therefore
    // told no music change of its own.
    EXPECT_EQ(musicChanges, 5);
}

TEST_F(SettingsDialogTest, ChoosingTheChosenLanguageAgainStoresAndReloadsNothing) {
    SettingsController::SET_LANGUAGE("en");
    // Drops whatever the line above told, so the list below holds just what opening the dialog
    // causes.
    languages.clear();
    Open();
    // The stored language is chosen in the list as the dialog starts, which stores it once more.
    EXPECT_EQ(languages, std::vector<std::string>{"en"});
    EXPECT_EQ(dialog->currentLanguage->GetText(), "English");
    // The selector is held through a reference that may be empty, so it is checked before use; the
    // key is checked in the same way before its item is taken.
    MultiLanguage::LanguageSelector* list = dialog->languageSelector.Get();
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->HasKey("ru"));

    dialog->languageButton->Click();
    EXPECT_TRUE(dialog->languageDropdownAnimator->GetBool(UI::SHOW));
    list->GetItem("ru")->OnPointerClick({});
    EXPECT_EQ(languages, (std::vector<std::string>{"en", "ru"}));
    EXPECT_EQ(SettingsController::LANGUAGE(), "ru");
    EXPECT_EQ(I18N::Language(), "ru");
    EXPECT_EQ(dialog->currentLanguage->GetText(), "Русский");
    // The label's object is inactive all this time, so the new words must reach it without waiting
    // for it to be shown.
    EXPECT_EQ(hidden->textMesh->GetText(), "Привет") << "a hidden text follows the switch";
    EXPECT_FALSE(dialog->languageDropdownAnimator->GetBool(UI::SHOW)) << "the choice closes the list";

    // Opening the dialog showed that storing an unchanged language is still told. So an unchanged
    // list here means that choosing the current item stops before anything is stored.
    list->GetItem("ru")->OnPointerClick({});
    EXPECT_EQ(languages, (std::vector<std::string>{"en", "ru"})) << "nothing stored, nothing reloaded";
    // The list was closed by the first choice. Had the repeated choice flipped it open instead of
    // leaving it closed, this click would close it and the check below would fail.
    dialog->languageButton->Click();
    EXPECT_TRUE(dialog->languageDropdownAnimator->GetBool(UI::SHOW)) << "one click opens it again";

    list->GetItem("en")->OnPointerClick({});
    EXPECT_EQ(I18N::Language(), "en");
    EXPECT_EQ(hidden->textMesh->GetText(), "Hello");
}

TEST_F(SettingsDialogTest, AnEmptyStoredLanguageChoosesThePhonesOne) {
    // Set before Open, because the phone's language is consulted when the dialog is first shown
    // without a stored one.
    Platform::Application::Recording()->language = Platform::SystemLanguage::Ukrainian;
    SettingsController::SET_LANGUAGE("");
    languages.clear();
    Open();
    // The choice is stored and not just displayed. A Ukrainian phone gets "ru" here.
    EXPECT_EQ(SettingsController::LANGUAGE(), "ru");
    EXPECT_EQ(dialog->currentLanguage->GetText(), "Русский");
}

TEST_F(SettingsDialogTest, TheSocialPageButtonStandsOnlyForARussianOrUkrainianPhone) {
    struct Case {
        Platform::SystemLanguage language;
        bool shown;
    };
    for (const Case& c : {Case{Platform::SystemLanguage::English, false}, Case{Platform::SystemLanguage::Ukrainian, true},
                          Case{Platform::SystemLanguage::Russian, true}, Case{Platform::SystemLanguage::German, false}}) {
        SCOPED_TRACE(static_cast<int>(c.language));
        // Each case needs a fresh dialog and an empty list of opened pages, so the fixture is
        // taken down and set up by hand. The body starts with TearDown and ends with SetUp, which
        // keeps the pairs even with the calls the test framework makes around it. Pointers from
        // the case before must not be used afterwards.
        TearDown();
        Platform::Application::Reset();
        SetUp();
        // Must come after the reset above, which would undo it, and before Open, when the button's
        // visibility is decided.
        Platform::Application::Recording()->language = c.language;
        Open();
        EXPECT_EQ(dialog->vkButton->Owner().ActiveSelf(), c.shown);
        EXPECT_TRUE(dialog->discordButton->Owner().ActiveSelf());
        dialog->discordButton->Click();
        dialog->vkButton->Click(); // a hidden button opens nothing
        // The pages are listed in the order of the clicks. Where the second button is hidden, its
        // click must leave no trace in the record.
        const std::vector<std::string> opened =
            c.shown ? std::vector<std::string>{UI::DISCORD_SERVER, UI::VK} : std::vector<std::string>{UI::DISCORD_SERVER};
        EXPECT_EQ(Platform::Application::Recording()->openedUrls, opened);
    }
}

class PauseDialogTest : public ::testing::Test {
protected:
    // The build scope lasts to the end of this method, so the dialog's objects and buttons are all
    // wired before it closes. No frame has run yet; the test steps one itself.
    void SetUp() override {
        TestSupport::ResetGameState();
        Platform::ScopedSceneBuild build;
        SceneObject* o = SceneObject::Create("Pause");
        pause = o->AddBehaviour<Brevane::PauseDialog>();
        pause->objectToToggle = SceneObject::Create("Shown", o);
        pause->resumeButton = SceneObject::Create("Resume", o)->AddBehaviour<Platform::Button>();
        pause->bgButton = SceneObject::Create("Background", o)->AddBehaviour<Platform::Button>();
        pause->pauseButton = SceneObject::Create("PauseButton", o)->AddBehaviour<Platform::Button>();
    }
    void TearDown() override { TestSupport::ResetGameState(); }
    static float Channel(int64_t id) {
        const auto& m = Utils::TimeController::Modifiers();
        const auto it = m.find(id);
        // -1 stands for a channel that is not there, a value the test does not set, so a missing
        // channel cannot be mistaken for one at 0 or 1.
        return it == m.end() ? -1.0f : it->second;
    }
    Brevane::PauseDialog* pause = nullptr;
};

TEST_F(PauseDialogTest, ThePauseStopsTimeOverAnotherChannelsRequestAndClosingItGivesTheOthersBack) {
    // Gives the dialog its first frame, which it needs before its buttons are clicked.
    Platform::Engine::Step(1.0f / 64);
    // With 1 the other channel asks for nothing special. With 0.5 it shows that closing returns to
    // the slowed time and does not simply set the scale to 1.
    for (const float other : {1.0f, 0.5f}) {
        SCOPED_TRACE(other);
        Utils::TimeController::SetTimeScale(10, other);
        // Each pass pauses anew, so the second button also proves that the pause works again after
        // a resume.
        for (Platform::Button* close : {pause->resumeButton.Get(), pause->bgButton.Get()}) {
            pause->pauseButton->Click();
            EXPECT_TRUE(pause->IsShown());
            EXPECT_EQ(Platform::Time::TimeScale(), 0.0f);
            EXPECT_EQ(Channel(10), other) << "the other request stands";
            close->Click();
            EXPECT_FALSE(pause->IsShown());
            // The pause's channel goes back to 1 and stays in the map; had it been removed,
            // Channel would return -1. At 1 it no longer affects the result, so the scale checked
            // next is the other channel's own.
            EXPECT_EQ(Channel(Brevane::PauseDialog::TIME_FACTOR_ID), 1.0f);
            EXPECT_EQ(Platform::Time::TimeScale(), other);
        }
    }
}

} // namespace
