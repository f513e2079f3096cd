/*
 * Checks the text widgets from translation key to visible result: a table is installed, widgets
 * are wired together in a small scene, and the tests read back the text, visibility or position. A
 * text state, a key with optional parameters, is rendered through the current table, and views
 * holding one render again when the language switches. The table and the engine holders are
 * reached through static calls, so the fixture sets and clears them around each test. Typing and
 * closing run on frames stepped by hand at 1/64 s, so delays can be counted in frames.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "interfaces/api/translations.h"
#include "ecs/engine/engine_reset.h"
#include "platform/engine.h"
#include "platform/scene_manager.h"
#include "tests/support/translation_table.h"
#include "ui/text/dialog_box.h"
#include "ui/text/dialog_controller.h"
#include "ui/text/hideable_text.h"
#include "ui/text/i18n_controller.h"
#include "ui/text/text_widgets.h"
#include "platform/log.h"
#include "platform/time.h"
#include "presentation/number_formatter.h"
#include "ui/text/string_id_image.h"
#include "ui/text/text_state_view.h"

namespace {

using MultiLanguage::TextStateData;
using Platform::SceneObject;

using Table = TestSupport::TranslationTable;

// Gives each test a fresh engine and a small English table: a pattern with two places, two plain
// words and a text with doubled braces. The Russian table has no "braces", so a test needing that
// key must read it before the switch.
class TextViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset here as well as in TearDown, so that a test does not depend on what ran earlier in
        // the same process.
        OstrumEcs::EngineHolders::Reset();
        Brevane::Translations::Set(std::make_shared<Table>(std::map<std::string, std::string>{
            {"of", "{0} of {1}"}, {"apples", "apples"}, {"braces", "{{x}}"}, {"name", "Novice"}}));
    }
    void TearDown() override {
        Brevane::Translations::Reset();
        OstrumEcs::EngineHolders::Reset();
    }
    static void Russian() {
        Use({{"of", "{0} из {1}"}, {"apples", "яблок"}, {"name", "Послушник"}});
    }
    // A language switch: the new table, then every text again.
    static void Use(std::map<std::string, std::string> table) {
        // The table must be in place before the switch is announced, because the views look their
        // keys up again during that call. In the other order they would render the old language
        // once more. The new table replaces the old one whole; keys are not merged.
        Brevane::Translations::Set(std::make_shared<Table>(std::move(table)));
        MultiLanguage::I18NController::SwitchUILanguage();
    }
};

TEST_F(TextViewsTest, TextStatesRenderInTheCurrentLanguage) {
    using MultiLanguage::FormatComposite;
    using MultiLanguage::Render;
    // No key and an unknown key both render as an empty string, even with parameters at hand, so a
    // raw key or a stray number does not reach the player.
    EXPECT_EQ(Render(TextStateData{std::nullopt, std::vector<MultiLanguage::TextParameter>{int64_t{3}}}), "");
    EXPECT_EQ(Render(TextStateData{"missing", std::vector<MultiLanguage::TextParameter>{int64_t{3}}}), "");
    // A parameter may itself be a text state. "of" takes the string "3" and the nested key
    // "apples", which is looked up while the outer text renders. The same object therefore gives
    // the Russian words after the switch below, with nothing rebuilt.
    auto nested = std::make_shared<TextStateData>(TextStateData{"apples", std::nullopt});
    const TextStateData of{"of", std::vector<MultiLanguage::TextParameter>{std::string("3"), nested}};
    EXPECT_EQ(Render(of), "3 of apples");
    // Render runs the pattern step even without parameters, so the doubled braces of "{{x}}" come
    // out single.
    EXPECT_EQ(Render(TextStateData{"braces", std::nullopt}), "{x}");
    // Width 4 pads "a" on the left to four characters and -3 pads "b" on the right to three. With
    // two arguments, {2} has no value and stays as written, as do a name in braces and a lone
    // opening brace. A number format such as F1 has no effect on a string.
    const std::pair<const char*, const char*> patterns[] = {
        {"{0,4}|{1,-3}|", "   a|b  |"}, {"{2} {x} {", "{2} {x} {"}, {"{0:F1}", "a"}, {"}}{{", "}{"}};
    for (auto [pattern, out] : patterns) EXPECT_EQ(FormatComposite(pattern, {"a", "b"}), out) << pattern;
    EXPECT_EQ(Render(TextStateData{"of", std::vector<MultiLanguage::TextParameter>{1.5, int64_t{-2}}}), "1.5 of -2");

    Russian();
    EXPECT_EQ(Render(of), "3 из яблок");
}

TEST_F(TextViewsTest, ATextViewFollowsTheLanguage) {
    Platform::ScopedSceneBuild build;
    SceneObject* o = SceneObject::Create("Name");
    auto* text = o->AddBehaviour<Platform::Text>();
    auto* state = o->AddBehaviour<MultiLanguage::TextState>();
    // The view writes into this text component, so it has to be set before the first update.
    state->textMesh = text;
    // A key put straight into the field is translated but skips the pattern step that Render
    // applies, which is why the doubled braces survive here and not in the test above.
    state->translationKey = "braces";
    state->UpdateTranslation();
    EXPECT_EQ(text->GetText(), "{{x}}") << "a plain key is shown as it stands";
    state->SetTextKey("name");
    EXPECT_EQ(text->GetText(), "Novice");
    Russian();
    EXPECT_EQ(text->GetText(), "Послушник");
    // SetText changes what is on screen but leaves the state stored by SetTextKey alone. The next
    // switch therefore renders "name" again over "plain".
    state->SetText("plain");
    EXPECT_EQ(text->GetText(), "plain");
    Use({{"name", "Novice"}});
    EXPECT_EQ(text->GetText(), "Novice") << "the stored text state comes back";
    // Destroying the object has to end its listening as well; otherwise the switch that follows
    // would call into a view that is gone.
    SceneObject::Destroy(o);
    Russian(); // a destroyed view no longer listens
}

TEST_F(TextViewsTest, PicturesByIdAndHideableNumbers) {
    Platform::ScopedSceneBuild build;
    auto sprite = [](const char* id) {
        auto s = std::make_shared<Platform::Sprite>();
        s->id = id;
        s->size = {32, 16};
        return s;
    };
    // One known id and a fallback: "hero" finds its own sprite, and "nobody", which is not in the
    // collection, gets the fallback instead of keeping the previous picture.
    auto map = std::make_shared<ScriptableObjects::ScriptableImageMap>();
    map->collection.push_back({"hero", sprite("hero-picture")});
    map->fallback = sprite("unknown");
    SceneObject* o = SceneObject::Create("Picture");
    auto* view = o->AddBehaviour<Brevane::StringIdImage>();
    view->image = o->AddBehaviour<Platform::Image>();
    view->sprites = map;
    // With this set, choosing a sprite also resizes the rectangle to the sprite's own size, here
    // 32 wide.
    view->setNativeSize = true;
    view->Set("hero");
    EXPECT_EQ(view->image->SpriteId(), "hero-picture");
    EXPECT_FLOAT_EQ(o->Rect().sizeDelta.x, 32);
    view->Set("nobody");
    EXPECT_EQ(view->image->SpriteId(), "unknown");

    SceneObject* stacks = SceneObject::Create("Stacks");
    auto* number = stacks->AddBehaviour<Brevane::HideableTextInt>();
    number->text = stacks->AddBehaviour<Platform::Text>();
    number->text->SetText("old");
    auto* checker = stacks->AddBehaviour<Brevane::FloatChecker>();
    // The check is strict: a checked value of 0 does not pass "greater than 0", while 1 does.
    checker->threshold = 0;
    checker->conditionType = Brevane::FloatConditionType::Greater;
    number->checker = checker;
    // The first argument is the number to show, the second the one the checker judges. With 0 the
    // object is hidden and its text is left untouched, so "old" remains; with 1 it appears and
    // shows 7, not 1.
    number->Set(7, 0);
    EXPECT_FALSE(stacks->ActiveSelf());
    EXPECT_EQ(number->text->GetText(), "old");
    number->Set(7, 1);
    EXPECT_TRUE(stacks->ActiveSelf());
    EXPECT_EQ(number->text->GetText(), "7");
}

TEST_F(TextViewsTest, TheSpeechBubbleTypesItsTextAndClosesByItself) {
    // Declared outside the block because the scene build has to end before the first step, while
    // the test goes on using the widget.
    Brevane::UI::DialogController* bubble = nullptr;
    {
        Platform::ScopedSceneBuild build;
        SceneObject* o = SceneObject::Create("Bubble");
        auto* typing = o->AddBehaviour<Brevane::UI::AnimatedText>();
        typing->text = o->AddBehaviour<Platform::Text>();
        // A sixteenth of a second is four frames of 1/64 s, so the frame counts below follow from
        // four frames a letter.
        typing->timePerSymbol = 1.0f / 16;
        bubble = o->AddBehaviour<Brevane::UI::DialogController>();
        bubble->animatedText = typing;
    }
    Platform::Engine::Step(1.0f / 64);
    // Tags take no typing time: "a bold >" is left, eight characters. The closing bracket at the
    // end belongs to no tag and is counted.
    EXPECT_EQ(Brevane::UI::AnimatedText::GetLengthWithoutTags("a <b>bold</b> >"), 8);
    bubble->PlayTextKey("name", 1.0f);
    auto* text = bubble->animatedText->text.Get();
    EXPECT_TRUE(bubble->IsShowing());
    EXPECT_EQ(text->GetText(), "Novice");
    EXPECT_EQ(text->maxVisibleCharacters, 1) << "the first letter at once";
    // Six letters at four frames each need at most 24 frames, so 26 are enough. The value -1 then
    // means that no limit on visible letters is left.
    Platform::Engine::StepFrames(26, 1.0f / 64); // 6 letters a sixteenth of a second apart
    EXPECT_EQ(text->maxVisibleCharacters, -1);
    // The close comes 64 frames after typing ends. After 26 + 56 = 82 frames the bubble must still
    // be there, and after 16 more, 98 in all, it must be gone. The gap leaves room for a few
    // frames either way.
    Platform::Engine::StepFrames(56, 1.0f / 64);
    EXPECT_TRUE(bubble->IsShowing());
    Platform::Engine::StepFrames(16, 1.0f / 64);
    EXPECT_FALSE(bubble->IsShowing()) << "closed a second after typing";

    // The lock holds even though the bubble has already closed: the call leaves the earlier text
    // in place instead of storing the new key.
    bubble->CanBeReplaced = false;
    bubble->PlayTextKey("of", -1.0f);
    EXPECT_EQ(bubble->TextToShow(), "Novice") << "a bubble that may not be replaced ignores new texts";
}

TEST_F(TextViewsTest, AMalformedPatternRendersAsWrittenAndIsLoggedOncePerKey) {
    std::vector<std::string> warnings;
    // The sink keeps a reference to the local list and takes warnings alone, so log lines of other
    // levels do not disturb the count.
    Platform::Log::SetSink([&](Platform::LogLevel level, std::string_view line) {
        if (level == Platform::LogLevel::Warning) warnings.emplace_back(line);
    });
    Brevane::Translations::Set(std::make_shared<Table>(
        std::map<std::string, std::string>{
            {"gap", "{0} and {1}"}, {"open", "a { b"}, {"close", "a } b"}, {"of", "{0} of {1}"}}));
    // The pattern wants two values and gets one. The first place is filled and the second stays
    // visible as {1}. Rendering it twice must still log one warning, since the key is the same.
    const TextStateData gap{"gap", std::vector<MultiLanguage::TextParameter>{std::string("x")}};
    EXPECT_EQ(MultiLanguage::Render(gap), "x and {1}");
    EXPECT_EQ(MultiLanguage::Render(gap), "x and {1}");
    EXPECT_EQ(MultiLanguage::Render(TextStateData{"open", std::nullopt}), "a { b");
    EXPECT_EQ(MultiLanguage::Render(TextStateData{"close", std::nullopt}), "a } b");
    EXPECT_EQ(MultiLanguage::Render(TextStateData{"of", std::vector<MultiLanguage::TextParameter>{
                                                            std::string("1"), std::string("2")}}),
              "1 of 2");
    // The sink is removed before the assertion, because a failed ASSERT leaves the test at once
    // and would otherwise leave behind a sink that refers to a destroyed list.
    Platform::Log::SetSink({});
    // One warning each for "gap", "open" and "close"; the correct "of" adds none. They arrive in
    // the order of rendering, so "gap" comes first.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("\"gap\""), std::string::npos) << warnings[0];
}

TEST_F(TextViewsTest, NumberFormats) {
    using Brevane::NumberFormatter;
    // Shares below 0.1 keep one rounded decimal, the rest become whole percents cut downwards:
    // 0.0999 is 9.99 percent and gives "10.0", 0.1 gives "10", and 0.999 gives "99", so 100 is not
    // shown before it is reached. A negative share falls in the first group, hence "-20.0".
    const std::pair<float, const char*> percents[] = {{0.05f, "5.0"}, {0.0999f, "10.0"}, {0.1f, "10"},
                                                      {0.999f, "99"},  {1.0f, "100"},    {-0.2f, "-20.0"}};
    for (auto [share, text] : percents) EXPECT_EQ(NumberFormatter::GetPercentFormat(share), text) << share;
    EXPECT_EQ(NumberFormatter::GetCurrencyFormat(1234567), "1234567");
    EXPECT_EQ(NumberFormatter::GetCurrencyFormat(-5), "-5");
    // Half away from zero, as the number formats round.
    const std::pair<float, const char*> floats[] = {{1.25f, "1.3"}, {-1.25f, "-1.3"}, {0.04f, "0.0"}, {2.0f, "2.0"}};
    for (auto [value, text] : floats) EXPECT_EQ(NumberFormatter::GetFloatFormat(value), text) << value;
}

TEST_F(TextViewsTest, HideableTextsAndTheirChecks) {
    Platform::ScopedSceneBuild build;
    SceneObject* o = SceneObject::Create("Line");
    SceneObject* shown = SceneObject::Create("Shown", o);
    auto* line = o->AddBehaviour<MultiLanguage::HideableText>();
    // The toggled object is a child, so hiding the line does not switch off the object that
    // carries the HideableText itself.
    line->objectToToggle = shown;
    line->text = shown->AddBehaviour<MultiLanguage::TextState>();
    line->text->textMesh = shown->AddBehaviour<Platform::Text>();
    line->SetTextKey("of", std::vector<std::string>{"3", "5"});
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_EQ(line->text->textMesh->GetText(), "3 of 5");
    // An empty key hides the object but still replaces the stored state. The state is asserted to
    // exist first, because the next line reads through it.
    line->SetTextKey(std::string(), std::nullopt);
    EXPECT_FALSE(shown->ActiveSelf());
    ASSERT_TRUE(line->text->TextData());
    EXPECT_EQ(line->text->TextData()->TranslationKey, "") << "the empty key is still stored";
    // Plain text follows the same rule as keys: something to say shows the object, an empty string
    // hides it.
    line->SetText("plain");
    EXPECT_TRUE(shown->ActiveSelf());
    line->SetText("");
    EXPECT_FALSE(shown->ActiveSelf());

    auto* checker = o->AddBehaviour<Brevane::FloatChecker>();
    checker->threshold = 1.0f;
    using C = Brevane::FloatConditionType;
    // The values 0.5, 1.0 and 1.5 are exact in binary, so the Equal row can be tested without a
    // tolerance. The last row uses a number that matches none of the five conditions and expects
    // the check to fail on every value.
    const std::tuple<C, bool, bool, bool> conditions[] = {// below, at, above the threshold
                                                          {C::Less, true, false, false},
                                                          {C::LessOrEqual, true, true, false},
                                                          {C::Equal, false, true, false},
                                                          {C::Greater, false, false, true},
                                                          {C::GreaterOrEqual, false, true, true},
                                                          {static_cast<C>(9), false, false, false}};
    for (auto [condition, below, at, above] : conditions) {
        checker->conditionType = condition;
        EXPECT_EQ(checker->IsCheckPassed(0.5f), below) << static_cast<int>(condition);
        EXPECT_EQ(checker->IsCheckPassed(1.0f), at) << static_cast<int>(condition);
        EXPECT_EQ(checker->IsCheckPassed(1.5f), above) << static_cast<int>(condition);
    }
}

TEST_F(TextViewsTest, ContainerRowsStandInTheOrderAddedAndTheKeysWrapAfter256) {
    MultiLanguage::TextStateContainer* list = nullptr;
    SceneObject* rows = nullptr;
    {
        Platform::ScopedSceneBuild build;
        rows = SceneObject::Create("Rows");
        SceneObject* row = SceneObject::Create("Row", rows);
        auto* state = row->AddBehaviour<MultiLanguage::TextState>();
        state->textMesh = row->AddBehaviour<Platform::Text>();
        // The template is itself a child of the container. It stays inactive, so the collection of
        // visible rows below can skip it by its active flag.
        row->SetActive(false);
        list = rows->AddBehaviour<MultiLanguage::TextStateContainer>();
        list->itemViewTemplate = state;
        list->container = rows;
    }
    // Rows get keys 0, 1 and 2 here and must appear among the children in the same order.
    list->AddItems({TextStateData{"name", std::nullopt}, TextStateData{"apples", std::nullopt},
                    TextStateData{"braces", std::nullopt}});
    std::vector<std::string> shown;
    for (SceneObject* child : rows->Children())
        if (child->ActiveSelf()) shown.push_back(child->GetBehaviour<Platform::Text>()->GetText());
    EXPECT_EQ(shown, (std::vector<std::string>{"Novice", "apples", "{x}"}));

    // Adds 253 more rows, making 256 with keys 0 to 255. The counter then already stands at the
    // next key, which has wrapped to 0.
    for (int i = 3; i < 256; ++i) list->AddItem(TextStateData{"name", std::nullopt});
    // Read before the next row is added, because afterwards key 0 leads to the new row and the old
    // one can no longer be found by it.
    MultiLanguage::TextState* first = list->GetItem(0);
    EXPECT_EQ(list->LastId(), 0);
    MultiLanguage::TextState* again = list->AddItem(TextStateData{"apples", std::nullopt});
    EXPECT_EQ(list->GetItem(0), again) << "the 257th row takes over key 0";
    EXPECT_NE(first, again);
    // The 257th row replaces an entry instead of adding one, so the count stays at 256.
    EXPECT_EQ(list->GetItems().size(), 256u);
}

TEST_F(TextViewsTest, TheBoxTypesOnRealTimeAndANewTextRestartsIt) {
    Platform::Time::SetTimeScale(0.0f); // a paused battle: the box goes on
    Brevane::UI::DialogController* box = nullptr;
    Brevane::UI::AnimatedText* hiddenTyping = nullptr;
    {
        Platform::ScopedSceneBuild build;
        SceneObject* o = SceneObject::Create("Box");
        auto* typing = o->AddBehaviour<Brevane::UI::AnimatedText>();
        typing->text = o->AddBehaviour<Platform::Text>();
        typing->timePerSymbol = 1.0f / 16;
        box = o->AddBehaviour<Brevane::UI::DialogController>();
        box->animatedText = typing;
        SceneObject* hidden = SceneObject::Create("Hidden");
        hiddenTyping = hidden->AddBehaviour<Brevane::UI::AnimatedText>();
        hiddenTyping->text = hidden->AddBehaviour<Platform::Text>();
        hidden->SetActive(false);
    }
    Platform::Engine::Step(1.0f / 64);
    Platform::Text* text = box->animatedText->text.Get();

    box->PlayTextKey("name", -1.0f);
    // Three seconds, far beyond the 24 frames of typing, so a close wrongly started by the -1
    // delay would have shown.
    Platform::Engine::StepFrames(64 * 3, 1.0f / 64);
    EXPECT_EQ(text->maxVisibleCharacters, -1);
    EXPECT_TRUE(box->IsShowing()) << "no automatic close with -1";

    box->PlayTextKey("apples", 0.5f);
    // Eight frames are two letter steps, so several letters are already visible and the restart at
    // 1 can be told from a continuation.
    Platform::Engine::StepFrames(8, 1.0f / 64); // mid-typing
    box->PlayTextKey("name", 0.5f);
    EXPECT_EQ(text->GetText(), "Novice");
    EXPECT_EQ(text->maxVisibleCharacters, 1) << "the new text starts over";
    // 24 frames of typing and 8 of the 32-frame delay. The old close would fall about 24 frames
    // into the next wait of 30, so a box still showing after it proves the cancel. The new text
    // needs 24 + 32 = 56 frames, so after 60 it is closed.
    Platform::Engine::StepFrames(24 + 8, 1.0f / 64); // typed; its close is due 0.5 s after
    box->PlayTextKey("apples", 0.5f);
    Platform::Engine::StepFrames(30, 1.0f / 64);
    EXPECT_TRUE(box->IsShowing()) << "the pending close was cancelled";
    Platform::Engine::StepFrames(30, 1.0f / 64);
    EXPECT_FALSE(box->IsShowing());

    // A language change replays the box's text, and a box that may not be replaced keeps it.
    box->CanBeReplaced = false;
    // The box is closed and last played "apples". This call asks for the same key while
    // replacement is off, so the switch finds that key either way and brings the box back with the
    // Russian word.
    box->PlayTextKey("apples", -1.0f);
    box->CanBeReplaced = true;
    Russian();
    EXPECT_EQ(box->TextToShow(), "яблок");
    EXPECT_TRUE(box->IsShowing());

    // The string holds a backslash and an n, as a table file might; the widget turns the pair into
    // a real line break. Its object is inactive, so the text is set but no letter is revealed.
    hiddenTyping->AnimateText("hidden\\nline");
    Platform::Engine::StepFrames(8, 1.0f / 64);
    EXPECT_EQ(hiddenTyping->text->GetText(), "hidden\nline");
    EXPECT_EQ(hiddenTyping->text->maxVisibleCharacters, 0) << "a hidden widget types nothing";

    // The box closes itself through a listener on the end of typing. With the listeners cleared,
    // even a delay of 0 leaves it open. This stays last because the box cannot close by itself
    // afterwards.
    box->animatedText->ClearOnAnimationEndHandlers();
    box->PlayTextKey("name", 0.0f);
    Platform::Engine::StepFrames(64, 1.0f / 64);
    EXPECT_TRUE(box->IsShowing()) << "without its end listener the box no longer closes itself";
}

TEST_F(TextViewsTest, TheBuiltBoxRisesIntoPlaceBeforeItTypes) {
    Brevane::UI::DialogController* box = nullptr;
    {
        Platform::ScopedSceneBuild build;
        SceneObject* screen = SceneObject::Create("Screen");
        screen->AddBehaviour<Platform::Canvas>();
        // The built box has an opening movement, unlike the boxes wired by hand above, so playing
        // a text does not make it count as showing at once.
        box = Brevane::UI::BuildDialogBox("Speech", screen, {0, 0}, Brevane::UI::DialogBoxLayout{});
    }
    Platform::Engine::Step(1.0f / 64);
    SceneObject* back = box->GetSceneObject()->FindChild("Box");
    box->PlayTextKey("name", -1.0f);
    EXPECT_FALSE(box->IsShowing()) << "opening";
    // Four frames fall inside the movement: the box is still below its resting place and no letter
    // is visible. After 16 frames it rests at 0 and typing has begun.
    Platform::Engine::StepFrames(4, 1.0f / 64);
    EXPECT_LT(back->Rect().anchoredPosition.y, 0.0f) << "rising";
    EXPECT_EQ(box->animatedText->text->maxVisibleCharacters, 0);
    Platform::Engine::StepFrames(12, 1.0f / 64);
    EXPECT_TRUE(box->IsShowing());
    EXPECT_FLOAT_EQ(back->Rect().anchoredPosition.y, 0.0f);
    EXPECT_GT(box->animatedText->text->maxVisibleCharacters, 0) << "typing once open";
    box->Hide();
    // Hiding takes time as well; the background must be fully transparent within a quarter of a
    // second.
    Platform::Engine::StepFrames(16, 1.0f / 64);
    EXPECT_EQ(back->GetBehaviour<Platform::Image>()->color.a, 0.0f);
}

TEST_F(TextViewsTest, SmallWidgetsFollowWhatTheyHold) {
    SceneObject* panel = nullptr;
    SceneObject* overlay = nullptr;
    Brevane::UsefullButton* button = nullptr;
    MultiLanguage::TextState* label = nullptr;
    Brevane::ScrollReseter* reseter = nullptr;
    SceneObject* list = nullptr;
    Platform::Text* anchored = nullptr;
    {
        Platform::ScopedSceneBuild build;
        panel = SceneObject::Create("Panel");
        overlay = SceneObject::Create("Overlay");
        button = panel->AddBehaviour<Brevane::UsefullButton>();
        // The label sits two levels down and is inactive, so a search that looked at direct
        // children or active objects alone would miss it.
        SceneObject* labelObject = SceneObject::Create("Label", SceneObject::Create("Inner", panel));
        label = labelObject->AddBehaviour<MultiLanguage::TextState>();
        labelObject->SetActive(false);
        SceneObject* anchor = SceneObject::Create("Anchor", panel);
        anchored = SceneObject::Create("Number", anchor)->AddBehaviour<Platform::Text>();
        auto* follower = anchor->AddBehaviour<MultiLanguage::AnchoredText>();
        follower->text = anchored;
        follower->targetTransform = overlay;
        list = SceneObject::Create("List", panel);
        reseter = panel->AddBehaviour<Brevane::ScrollReseter>();
        reseter->listTransform = list;
    }
    Platform::Engine::Step(1.0f / 64);
    EXPECT_EQ(button->ButtonText(), label) << "a hidden label below the button is found";
    // The text has moved from its anchor to the overlay. It no longer hangs below the panel, so
    // the panel's active state has to be passed on to it by the follower, as the next checks show.
    EXPECT_EQ(anchored->GetSceneObject()->Parent(), overlay);
    // A scrolled list: hiding the panel must clear the vertical offset of 240 and leave the
    // horizontal 15 alone.
    list->Rect().anchoredPosition = {15, 240};
    panel->SetActive(false);
    EXPECT_FALSE(anchored->GetSceneObject()->ActiveSelf()) << "hidden with its widget, in another branch";
    EXPECT_EQ(list->Rect().anchoredPosition, (Platform::Vector2{15, 0})) << "back to the list's top";
    panel->SetActive(true);
    EXPECT_TRUE(anchored->GetSceneObject()->ActiveSelf());

    auto* progress = panel->AddBehaviour<Brevane::SlicedFilledProgressUI>();
    progress->durationImage = panel->AddBehaviour<Platform::Image>();
    // The maximum comes first and the current value second: 1 of 4 fills a quarter. A maximum of 0
    // gives an empty bar instead of a division by zero.
    progress->Set(4.0f, 1.0f);
    EXPECT_FLOAT_EQ(progress->durationImage->FillAmount(), 0.25f);
    progress->Set(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(progress->durationImage->FillAmount(), 0.0f) << "no maximum, no share";
}

} // namespace
