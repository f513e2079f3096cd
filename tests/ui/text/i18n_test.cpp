/*
 * Drives the language layer end to end against fixture files: parsing a language file, choosing
 * the starting language, switching while texts and dialog boxes are live, and picking from a list.
 * A fixture resets the game state, points the content folder at the test languages and captures
 * error lines, so a test can check both the resulting text and what was logged. The later tests
 * change language through the stored setting and then read the result from I18N and the widgets.
 * Scene objects are built inside a build scope and stepped once before they are checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "interfaces/api/translations.h"
#include "interfaces/settings/settings_controller.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/settings_store.h"
#include "platform/widgets.h"
#include "tests/support/game_state.h"
#include "ui/text/dialog_controller.h"
#include "ui/text/i18n.h"
#include "ui/text/i18n_controller.h"
#include "ui/text/language_selector.h"
#include "ui/text/text_state_view.h"
#include "ui/text/translatable.h"

namespace {

using MultiLanguage::I18N;
using MultiLanguage::I18NController;
using Platform::SceneObject;
using Settings::SettingsController;

class I18NTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        Platform::Paths::SetContentFolder(std::string(BREVANE_SOURCE_DIR) + "/tests/config-fixtures/languages");
        // Cleared here and not left to construction, because one test calls TearDown and SetUp by
        // hand for each row of its table while the fixture object lives on.
        errors.clear();
        refusals = 0;
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view line) {
            if (level != Platform::LogLevel::Error) return;
            errors.emplace_back(line);
            // The comparison adds 0 or 1, so a refusal is counted here and also kept in errors.
            // Lines below Error level reach neither.
            refusals += line.find("stored language") != std::string_view::npos;
        });
    }
    void TearDown() override {
        // The sink's lambda holds this, so it must be dropped before the fixture object goes away.
        Platform::Log::SetSink({});
        TestSupport::ResetGameState();
    }
    static void SystemLanguage(Platform::SystemLanguage language) {
        Platform::Application::Recording()->language = language;
    }
    // The controller and connector as the first scene makes them.
    static void StartLanguages() {
        // The connector gets its controller only after AddBehaviour returns, so the link is made
        // while the build scope is still open.
        Platform::ScopedSceneBuild build;
        auto* controller = SceneObject::Create("I18NController")->AddBehaviour<I18NController>();
        SceneObject::Create("I18NConnector")->AddBehaviour<MultiLanguage::I18NConnector>()->controller = controller;
    }
    std::vector<std::string> errors;
    int refusals = 0;
};

TEST_F(I18NTest, AFileIsCutAtCrLfOnlyAndSplitAtItsFirstEquals) {
    I18N::SwitchLanguage("en");
    // Only the first "=" separates, so a value may hold more of them: the key here is "key" and
    // the rest, "a=b", is its text.
    EXPECT_EQ(I18N::GetString("key"), "a=b");
    EXPECT_EQ(I18N::Find("spaced "), " value") << "nothing is trimmed";
    EXPECT_EQ(I18N::Find("spaced"), std::nullopt);
    // Find tells a missing key apart with nullopt, while GetString turns the same miss into an
    // empty string.
    EXPECT_EQ(I18N::GetString("spaced"), "");
    EXPECT_EQ(I18N::GetString("lines"), "one\ntwo\\tthree") << "backslash n is the one escape";
    EXPECT_EQ(I18N::Find(""), "the empty key");
    EXPECT_EQ(I18N::Find("# A small English table: the shapes a line may take."), std::nullopt);

    // A repeated key keeps its first text and names itself and its line.
    EXPECT_EQ(I18N::GetString("hello"), "Hello");
    // Fatal on a mismatch, because the next lines index errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"hello\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("line 7"), std::string::npos) << errors[0];
    // Adding by code follows the same rule as a file: "hello" is already there, so it keeps its
    // text and logs a second error, while "added" goes in silently.
    I18N::AddTranslations({{"hello", "Hi"}, {"added", "new"}});
    EXPECT_EQ(I18N::GetString("hello"), "Hello");
    EXPECT_EQ(I18N::GetString("added"), "new");
    EXPECT_EQ(errors.size(), 2u);

    // Lone line feeds join the whole file into one line: one translation, split at its first "=".
    I18N::SwitchLanguage("lf");
    // A count of one also shows that the switch replaced the English table instead of merging into
    // it.
    EXPECT_EQ(I18N::Count(), 1u);
    EXPECT_EQ(I18N::GetString("first"), "1\nsecond=2\nthird=3\n");

    // A missing file is logged and leaves an empty table.
    errors.clear();
    // Errors were emptied just before, so the single one counted below comes from this switch
    // alone.
    I18N::SwitchLanguage("xx");
    EXPECT_EQ(I18N::Count(), 0u);
    EXPECT_EQ(I18N::GetString("hello"), "");
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(I18NTest, TheStartingLanguageIsTheStoredShippedOneElseThePhones) {
    // One row gives the stored code, the phone's language, the code expected to win and whether a
    // refusal is logged. An empty stored code counts as no choice, so it falls to the phone's
    // language without a refusal.
    struct Case {
        const char* stored;
        Platform::SystemLanguage system;
        const char* chosen;
        bool refused;
    };
    const Case cases[] = {
        {"", Platform::SystemLanguage::English, "en", false},
        {"", Platform::SystemLanguage::Ukrainian, "ru", false},
        {"", Platform::SystemLanguage::Russian, "ru", false},
        {"", Platform::SystemLanguage::German, "en", false},
        {"en", Platform::SystemLanguage::Russian, "en", false},
        // A damaged or edited settings file: no such file, or one outside the language folder.
        {"de", Platform::SystemLanguage::Russian, "ru", true},
        {"../x", Platform::SystemLanguage::English, "en", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("stored \"") + c.stored + "\"");
        // The framework runs SetUp once per test, so each row makes its own clean start. The
        // framework's final TearDown then pairs with the last row's SetUp.
        TearDown();
        SetUp();
        SystemLanguage(c.system);
        Platform::SettingsStore::SetString("Settings_Language", c.stored);
        I18NController::LoadLanguage();
        // The choice is written back to the setting too, even when the stored code was empty or
        // refused.
        EXPECT_EQ(SettingsController::LANGUAGE(), c.chosen);
        EXPECT_EQ(I18N::Language(), c.chosen);
        EXPECT_GT(I18N::Count(), 0u) << "the texts are there";
        EXPECT_EQ(refusals, c.refused ? 1 : 0);
    }
}

TEST_F(I18NTest, AStoredChangeSwitchesEveryTextAndBoxOnceAndAnUnshippedOneIsRefused) {
    SystemLanguage(Platform::SystemLanguage::Russian);
    StartLanguages();
    StartLanguages(); // a later scene's copies go
    Platform::Engine::Step(1.0f / 64);
    int controllers = 0;
    for (const auto& o : SceneObject::AllObjectsSnapshot())
        controllers += o->GetBehaviour<I18NController>() || o->GetBehaviour<MultiLanguage::I18NConnector>();
    EXPECT_EQ(controllers, 2);
    EXPECT_EQ(I18N::Language(), "ru");

    MultiLanguage::TextState* hidden = nullptr;
    Brevane::UI::DialogController* open = nullptr;
    Brevane::UI::DialogController* closed = nullptr;
    Brevane::UI::DialogController* unused = nullptr;
    {
        Platform::ScopedSceneBuild build;
        SceneObject* o = SceneObject::Create("Hidden");
        hidden = o->AddBehaviour<MultiLanguage::TextState>();
        hidden->textMesh = o->AddBehaviour<Platform::Text>();
        // The key is set while the object is still active; it is hidden only afterwards, so the
        // later checks cover a text that was set up and then switched off.
        hidden->SetTextKey("hello");
        o->SetActive(false);
        auto box = [](const char* name) {
            SceneObject* b = SceneObject::Create(name);
            auto* typing = b->AddBehaviour<Brevane::UI::AnimatedText>();
            typing->text = b->AddBehaviour<Platform::Text>();
            // Matches the step length used in this test, so typing advances about one symbol per
            // frame.
            typing->timePerSymbol = 1.0f / 64;
            auto* dialog = b->AddBehaviour<Brevane::UI::DialogController>();
            dialog->animatedText = typing;
            return dialog;
        };
        open = box("Open");
        closed = box("Closed");
        unused = box("Unused");
    }
    Platform::Engine::Step(1.0f / 64);
    open->PlayTextKey("hello", -1.0f);
    closed->PlayTextKey("apples", -1.0f);
    closed->Hide();
    EXPECT_EQ(hidden->textMesh->GetText(), "Привет");

    // Nothing in the test registers this object, yet it is rendered on a switch: deriving from
    // ITranslatable is enough.
    struct Counted final : MultiLanguage::ITranslatable {
        int renders = 0;
        void UpdateTranslation() override { ++renders; }
    } counted;
    // Twenty frames are ample for the six letters of "Привет", so the single visible character
    // checked after the switch means typing began again.
    Platform::Engine::StepFrames(20, 1.0f / 64);
    SettingsController::SET_LANGUAGE("en");
    EXPECT_EQ(counted.renders, 1) << "one switch renders each once";
    EXPECT_EQ(I18N::Language(), "en");
    EXPECT_EQ(hidden->textMesh->GetText(), "Hello") << "a hidden text follows too";
    EXPECT_EQ(open->TextToShow(), "Hello");
    EXPECT_TRUE(open->IsShowing());
    EXPECT_EQ(open->animatedText->text->maxVisibleCharacters, 1) << "an open box types the new text at once";
    EXPECT_EQ(closed->TextToShow(), "apples");
    EXPECT_TRUE(closed->IsShowing()) << "a closed box opens again with its text";
    EXPECT_EQ(unused->TextToShow(), "") << "a box never given a text stays closed";
    EXPECT_FALSE(unused->IsShowing());

    // An unshipped code reaching the setting is refused and the phone's language stored.
    SettingsController::SET_LANGUAGE("../x");
    EXPECT_EQ(SettingsController::LANGUAGE(), "ru");
    EXPECT_EQ(I18N::Language(), "ru");
    EXPECT_EQ(hidden->textMesh->GetText(), "Привет");
    EXPECT_EQ(refusals, 1);

    SceneObject::Destroy(hidden->GetSceneObject());
    // No expectation follows; the switch simply has to run through with the text gone.
    SettingsController::SET_LANGUAGE("en"); // a destroyed text is not rendered again
}

TEST_F(I18NTest, TheLanguageListOffersEachCodeOnceAndTheSelectedOneChangesNothing) {
    I18NController::LoadLanguage();
    MultiLanguage::LanguageSelector* list = nullptr;
    {
        Platform::ScopedSceneBuild build;
        SceneObject* o = SceneObject::Create("Languages");
        SceneObject* row = SceneObject::Create("Row", o);
        auto* element = row->AddBehaviour<MultiLanguage::LanguageElement>();
        element->languageName = row->AddBehaviour<Platform::Text>();
        element->selector = SceneObject::Create("Mark", row);
        // The row is only a template inside the container. It stays inactive and is not among the
        // items, whose number must equal that of the shipped languages.
        row->SetActive(false);
        list = o->AddBehaviour<MultiLanguage::LanguageSelector>();
        list->itemViewTemplate = element;
        list->container = o;
    }
    Platform::Engine::Step(1.0f / 64);
    std::vector<std::string> changes;
    // Added after LoadLanguage, so the starting choice is not recorded and changes holds only what
    // the clicks cause.
    SettingsController::OnLanguageChanged().AddListener([&](const std::string& code) { changes.push_back(code); });
    // The list reports the clicked element; this listener turns it into a code and stores it,
    // which is what raises the language change.
    list->OnSelect.AddListener(
        [&](MultiLanguage::LanguageElement* e) { SettingsController::SET_LANGUAGE(list->GetKey(e)); });
    ASSERT_EQ(list->GetItems().size(), I18N::ShippedLanguages().size());
    EXPECT_EQ(list->GetItem("ru")->Name(), "Русский");
    list->GetItem("ru")->OnPointerClick({});
    // The second click on the same row must add nothing, so changes still holds one "ru".
    list->GetItem("ru")->OnPointerClick({});
    EXPECT_EQ(changes, std::vector<std::string>{"ru"});
    EXPECT_TRUE(list->GetItem("ru")->selector->ActiveSelf());
    list->GetItem("en")->OnPointerClick({});
    EXPECT_EQ(changes, (std::vector<std::string>{"ru", "en"}));
    // Picking "en" must also take the mark off the row selected before.
    EXPECT_FALSE(list->GetItem("ru")->selector->ActiveSelf());
}

} // namespace
