// A hero screen's stat line: its values through the line's format, in order, and the tooltip
// that explains the stat.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "interfaces/api/translations.h"
#include "ecs/engine/engine_reset.h"
#include "platform/engine.h"
#include "platform/scene_manager.h"
#include "tests/support/translation_table.h"
#include "ui/heroes/hero_stat_ui.h"

namespace {

using MultiLanguage::TextStateData;
using Platform::SceneObject;

class HeroStatUITest : public ::testing::Test {
protected:
    // Engine state and translations are global, so both are set up afresh for each test and
    // cleared afterwards.
    void SetUp() override {
        OstrumEcs::EngineHolders::Reset();
        // The format puts {1} before {0}, so the shown text proves that values are matched by
        // index and not just written in the order given. The key stat.text is absent because the
        // tooltip checks compare keys, not translated text.
        Brevane::Translations::Set(std::make_shared<TestSupport::TranslationTable>(
            std::map<std::string, std::string>{{"format.armor", "{1} then {0}%"}, {"stat.title", "Armor"}}));
    }
    void TearDown() override {
        Brevane::Translations::Reset();
        OstrumEcs::EngineHolders::Reset();
    }
};

TEST_F(HeroStatUITest, TheLineShowsItsValuesInTheFormatsOrderAndFillsItsTooltip) {
    // The build scope stays open for the whole test and no frame is stepped, so what is checked
    // here comes from Set itself and not from the behaviours starting up.
    Platform::ScopedSceneBuild build;
    SceneObject* o = SceneObject::Create("Armor line");
    auto* line = o->AddBehaviour<Brevane::HeroStatUI>();
    auto* value = SceneObject::Create("Value", o)->AddBehaviour<MultiLanguage::TextState>();
    // The text state and the mesh it writes to sit on the same object, and the link between them
    // is made by hand here.
    value->textMesh = value->GetSceneObject()->AddBehaviour<Platform::Text>();
    line->statValue = value;
    line->tooltip = SceneObject::Create("Icon", o)->AddBehaviour<Brevane::UI::Tooltip>();
    line->statFormat = "format.armor";

    const TextStateData title{"stat.title", std::nullopt};
    const TextStateData text{"stat.text", std::vector<MultiLanguage::TextParameter>{int64_t{4}}};
    // 4.5 fills {0} and 25 fills {1}, which gives "25 then 4.5%". A whole number is written
    // without decimals, while the fraction is kept.
    line->Set(Brevane::HeroStatData(title, text, {4.5f, 25.0f}));
    EXPECT_EQ(value->textMesh->GetText(), "25 then 4.5%");
    EXPECT_EQ(line->tooltip->title.TranslationKey, "stat.title");
    EXPECT_EQ(line->tooltip->description.TranslationKey, "stat.text");
    ASSERT_TRUE(line->tooltip->description.Parameters);
    EXPECT_EQ(line->tooltip->description.Parameters->size(), 1u);

    // A line without its tooltip still shows its value.
    line->tooltip = nullptr;
    // This call passes the parts separately instead of a HeroStatData. Zero still has to be
    // written as 0, and the null tooltip must be skipped without losing the value.
    line->Set(title, text, {0.0f, 1.0f});
    EXPECT_EQ(value->textMesh->GetText(), "1 then 0%");
}

TEST_F(HeroStatUITest, ATooltipStartsWithTheKeysItsSceneNamesAndKeepsTheTextsItWasGivenOtherwise) {
    SceneObject* named = nullptr;
    SceneObject* unnamed = nullptr;
    {
        // The scope ends before the step below, so both objects are complete, keys included, when
        // their behaviours start.
        Platform::ScopedSceneBuild build;
        named = SceneObject::Create("Named");
        auto* tooltip = named->AddBehaviour<Brevane::UI::Tooltip>();
        tooltip->titleKey = "stat.title";
        tooltip->descriptionKey = "stat.text";
        unnamed = SceneObject::Create("Unnamed");
        // This tooltip names no keys and gets its texts through Set before it starts. Starting
        // must not overwrite them with empty ones.
        unnamed->AddBehaviour<Brevane::UI::Tooltip>()->Set(TextStateData{"given", std::nullopt}, TextStateData{});
    }
    // Keys set on the behaviour become texts only when it starts, so a frame has to pass before
    // the checks.
    Platform::Engine::Step(1.0f / 64);
    const auto* fixed = named->GetBehaviour<Brevane::UI::Tooltip>();
    EXPECT_EQ(fixed->title.TranslationKey, "stat.title");
    EXPECT_EQ(fixed->description.TranslationKey, "stat.text");
    // A text made from a bare key carries no parameters at all, which is different from an empty
    // list of them.
    EXPECT_FALSE(fixed->title.Parameters);
    const auto* given = unnamed->GetBehaviour<Brevane::UI::Tooltip>();
    EXPECT_EQ(given->title.TranslationKey, "given");
    // The description was given empty and stays so: starting fills in no key of its own.
    EXPECT_FALSE(given->description.TranslationKey);
}

} // namespace
