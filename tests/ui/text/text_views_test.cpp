#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "app/api/translations.h"
#include "ecs/engine/engine_reset.h"
#include "platform/engine.h"
#include "platform/scene_manager.h"
#include "tests/support/translation_table.h"
#include "ui/text/dialog_controller.h"
#include "ui/text/hideable_text.h"
#include "ui/text/string_id_image.h"
#include "ui/text/text_state_view.h"

namespace {

using MultiLanguage::TextStateData;
using Platform::SceneObject;

using Table = TestSupport::TranslationTable;

class TextViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        OstrumEcs::EngineHolders::Reset();
        Brevane::Translations::Set(std::make_shared<Table>(std::map<std::string, std::string>{
            {"of", "{0} of {1}"}, {"apples", "apples"}, {"braces", "{{x}}"}, {"name", "Novice"}}));
    }
    void TearDown() override {
        Brevane::Translations::Reset();
        OstrumEcs::EngineHolders::Reset();
    }
    static void Russian() {
        Brevane::Translations::Set(std::make_shared<Table>(std::map<std::string, std::string>{
            {"of", "{0} из {1}"}, {"apples", "яблок"}, {"name", "Послушник"}}));
    }
};

TEST_F(TextViewsTest, TextStatesRenderInTheCurrentLanguage) {
    using MultiLanguage::FormatComposite;
    using MultiLanguage::Render;
    EXPECT_EQ(Render(TextStateData{std::nullopt, std::vector<MultiLanguage::TextParameter>{int64_t{3}}}), "");
    EXPECT_EQ(Render(TextStateData{"missing", std::vector<MultiLanguage::TextParameter>{int64_t{3}}}), "");
    auto nested = std::make_shared<TextStateData>(TextStateData{"apples", std::nullopt});
    const TextStateData of{"of", std::vector<MultiLanguage::TextParameter>{std::string("3"), nested}};
    EXPECT_EQ(Render(of), "3 of apples");
    EXPECT_EQ(Render(TextStateData{"braces", std::nullopt}), "{x}");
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
    state->textMesh = text;
    state->translationKey = "braces";
    state->UpdateTranslation();
    EXPECT_EQ(text->GetText(), "{{x}}") << "a plain key is shown as it stands";
    state->SetTextKey("name");
    EXPECT_EQ(text->GetText(), "Novice");
    Russian();
    EXPECT_EQ(text->GetText(), "Послушник");
    state->SetText("plain");
    EXPECT_EQ(text->GetText(), "plain");
    Brevane::Translations::Set(std::make_shared<Table>(std::map<std::string, std::string>{{"name", "Novice"}}));
    EXPECT_EQ(text->GetText(), "Novice") << "the stored text state comes back";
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
    auto map = std::make_shared<ScriptableObjects::ScriptableImageMap>();
    map->collection.push_back({"hero", sprite("hero-picture")});
    map->fallback = sprite("unknown");
    SceneObject* o = SceneObject::Create("Picture");
    auto* view = o->AddBehaviour<Brevane::StringIdImage>();
    view->image = o->AddBehaviour<Platform::Image>();
    view->sprites = map;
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
    checker->threshold = 0;
    checker->conditionType = Brevane::FloatConditionType::Greater;
    number->checker = checker;
    number->Set(7, 0);
    EXPECT_FALSE(stacks->ActiveSelf());
    EXPECT_EQ(number->text->GetText(), "old");
    number->Set(7, 1);
    EXPECT_TRUE(stacks->ActiveSelf());
    EXPECT_EQ(number->text->GetText(), "7");
}

TEST_F(TextViewsTest, TheSpeechBubbleTypesItsTextAndClosesByItself) {
    Brevane::UI::DialogController* bubble = nullptr;
    {
        Platform::ScopedSceneBuild build;
        SceneObject* o = SceneObject::Create("Bubble");
        auto* typing = o->AddBehaviour<Brevane::UI::AnimatedText>();
        typing->text = o->AddBehaviour<Platform::Text>();
        typing->timePerSymbol = 1.0f / 16;
        bubble = o->AddBehaviour<Brevane::UI::DialogController>();
        bubble->animatedText = typing;
    }
    Platform::Engine::Step(1.0f / 64);
    EXPECT_EQ(Brevane::UI::AnimatedText::GetLengthWithoutTags("a <b>bold</b> >"), 8);
    bubble->PlayTextKey("name", 1.0f);
    auto* text = bubble->animatedText->text.Get();
    EXPECT_TRUE(bubble->IsShowing());
    EXPECT_EQ(text->GetText(), "Novice");
    EXPECT_EQ(text->maxVisibleCharacters, 1) << "the first letter at once";
    Platform::Engine::StepFrames(26, 1.0f / 64); // 6 letters a sixteenth of a second apart
    EXPECT_EQ(text->maxVisibleCharacters, -1);
    Platform::Engine::StepFrames(56, 1.0f / 64);
    EXPECT_TRUE(bubble->IsShowing());
    Platform::Engine::StepFrames(16, 1.0f / 64);
    EXPECT_FALSE(bubble->IsShowing()) << "closed a second after typing";

    bubble->CanBeReplaced = false;
    bubble->PlayTextKey("of", -1.0f);
    EXPECT_EQ(bubble->TextToShow(), "Novice") << "a bubble that may not be replaced ignores new texts";
}

} // namespace
