// Level changes and the level label that follows its owner's level.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "interfaces/api/translations.h"
#include "ecs/uid.h"
#include "meta/level_utils.h"
#include "meta/meta_scene_components.h"
#include "platform/scene_manager.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "presentation/ui_group_components.h"
#include "ui/text/i18n.h"
#include "tests/meta/hero_levels_fixture.h"
#include "tests/support/translation_table.h"
#include "ui/screens/level_ui.h"
#include "ui/text/hideable_text.h"
#include "ui/text/text_state_view.h"

namespace HeroLevelsTest {
namespace {

using namespace Brevane;
using Platform::SceneObject;

using Levels = HeroLevelsFixture;

// Checks that a level event adds its delta to the level of the entity it is sent to, and that a
// label in the owner's interface group rewrites its text from the owner's level. The first test
// uses bare entities. The label tests build a scene view by hand, attach it to a label entity in
// the owner's group and send events to the owner, not to the label. The view has to exist before
// the label, because the text is first written while the label entity is put together. The
// translations are global, so the label fixture sets them before each test and resets them
// afterwards.
TEST_F(Levels, ALevelEventAddsItsDeltaWithoutBounds) {
    constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
    constexpr int32_t MIN = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t level, delta, expected;
    };
    // Zero is no floor: 2 - 5 gives -3. Only the integer range limits the sum, so MAX - 1 + 5
    // stops at MAX and MIN + 1 - 5 at MIN instead of wrapping round.
    for (const Case& c :
         std::vector<Case>{{2, 3, 5}, {2, -5, -3}, {0, 0, 0}, {MAX - 1, 5, MAX}, {MIN + 1, -5, MIN}}) {
        EntityPtr e = Entity("e");
        e->Add<LevelComponent>(c.level);
        e->SendEvent(ChangeLevelEvent(c.delta));
        EXPECT_EQ(Level(e), c.expected) << c.level << " + " << c.delta;
    }
    EntityPtr plain = Entity("plain");
    plain->SendEvent(ChangeLevelEvent(3));
    EXPECT_FALSE(plain->Has<LevelComponent>()) << "an entity without a level ignores the event";
    EXPECT_TRUE(errors.empty());
}

class LevelLabel : public HeroLevelsFixture {
protected:
    void SetUp() override {
        HeroLevelsFixture::SetUp();
        // A one-entry table keeps the expected texts independent of the shipped language files,
        // which only the last test loads.
        Translations::Set(std::make_shared<TestSupport::TranslationTable>(
            std::map<std::string, std::string>{{"format.level", "Level {0}"}}));
    }
    void TearDown() override {
        Translations::Reset();
        HeroLevelsFixture::TearDown();
    }

    // A label view shown while the level is at least `threshold`.
    static UI::LevelUI* View(float threshold) {
        Platform::ScopedSceneBuild build;
        SceneObject* o = SceneObject::Create("Level");
        auto* line = o->AddBehaviour<HideableTextStateFloat>();
        line->textState = o->AddBehaviour<MultiLanguage::TextState>();
        line->textState->textMesh = o->AddBehaviour<Platform::Text>();
        // A text that no level produces, so a label that was never written can be told from one
        // that shows 0.
        line->textState->textMesh->SetText("unset");
        auto* check = o->AddBehaviour<FloatChecker>();
        check->conditionType = FloatConditionType::GreaterOrEqual;
        check->threshold = threshold;
        line->checker = check;
        auto* view = o->AddBehaviour<UI::LevelUI>();
        view->level = line;
        return view;
    }
    // A user-interface entity of the owner's group holding the view.
    static EntityPtr Label(const EntityPtr& owner, UI::LevelUI* view) {
        EntityPtr label = Entity("label");
        auto component = OstrumEcs::NewComponent<LevelUIComponent>();
        // The view is set before the component is attached, and the group is joined last, so
        // whatever runs as the label's components come together finds the view in place.
        component->LevelUI = view;
        label->AddComponent(component);
        label->AddComponent(owner->Get<UIGroupComponent>()->CloneAsChildOf());
        return label;
    }
    static EntityPtr Owner(const char* name) {
        EntityPtr owner = Entity(name);
        owner->Add<UIGroupComponent>();
        return owner;
    }
    static std::string Text(UI::LevelUI* view) { return view->level->textState->textMesh->GetText(); }
    static bool Shown(UI::LevelUI* view) { return view->level->Owner().ActiveSelf(); }
    // The number of entities linked to the owner for level events, looked up by the event's type
    // id. It shows whether a label is connected even when its text does not change.
    static std::size_t Links(const EntityPtr& owner) {
        return owner->GetLinkedEntities()[ChangeLevelEvent::TYPE_ID].Size();
    }
};

TEST_F(LevelLabel, FollowsItsOwnersLevelEventsOnly) {
    EntityPtr owner = Owner("owner");
    owner->Add<LevelComponent>(4);
    UI::LevelUI* view = View(1);
    EntityPtr label = Label(owner, view);
    EXPECT_EQ(Text(view), "Level 4") << "set when its node is built";
    EXPECT_EQ(Links(owner), 1u);

    owner->SendEvent(ChangeLevelEvent(2));
    EXPECT_EQ(Text(view), "Level 6") << "the owner's change applied before the refresh";

    // SetLevel writes the level without raising an event, so the label keeps 6 while the owner
    // holds 9. The next event adds 1 to that 9, giving 10 and not 7.
    LevelUtils::SetLevel(owner, 9);
    EXPECT_EQ(Text(view), "Level 6") << "a silent level change";
    owner->SendEvent(ChangeLevelEvent(1));
    EXPECT_EQ(Text(view), "Level 10");
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().Entity, "owner") << "the label itself has no level to change";

    OstrumEcs::Ecs::RemoveEntity(label);
    EXPECT_EQ(Links(owner), 0u) << "unlinked once removed";
    // The view outlives its label entity and can still be read: the owner goes from 10 to 11 while
    // the text stays at 10.
    owner->SendEvent(ChangeLevelEvent(1));
    EXPECT_EQ(Text(view), "Level 10");
    EXPECT_EQ(Level(owner), 11) << "the owner keeps its level";
    EXPECT_TRUE(errors.empty());
}

TEST_F(LevelLabel, AnOwnerWithoutALevelShowsZeroWhereTheCheckLetsIt) {
    struct Case {
        float threshold;
        bool shown;
        const char* text;
    };
    // A missing level reads as 0. A threshold of 0 lets it through, as 0 >= 0, and the text is
    // written; a threshold of 1 does not, so the object is hidden and its text stays as it was.
    for (const Case& c : std::vector<Case>{{0, true, "Level 0"}, {1, false, "unset"}}) {
        EntityPtr owner = Owner("no level");
        UI::LevelUI* view = View(c.threshold);
        Label(owner, view);
        EXPECT_EQ(Shown(view), c.shown) << c.threshold;
        EXPECT_EQ(Text(view), c.text) << c.threshold;
        // The link does not depend on the check, so a hidden label is connected to its owner too.
        EXPECT_EQ(Links(owner), 1u);
    }
    UI::LevelUI* orphan = View(0);
    EntityPtr lone = Entity("lone");
    auto component = OstrumEcs::NewComponent<LevelUIComponent>();
    component->LevelUI = orphan;
    lone->AddComponent(component);
    // A group with a new uid that no other entity shares, so there is no owner to read a level
    // from.
    lone->Add<UIGroupComponent>(OstrumEcs::EcsUidGenerator::GetNewUid(), false);
    EXPECT_EQ(Text(orphan), "Level 0") << "a label without an owner shows 0";
}

TEST_F(LevelLabel, ALabelWhoseViewIsGoneIsLeftAlone) {
    EntityPtr owner = Owner("owner");
    owner->Add<LevelComponent>(2);
    UI::LevelUI* view = View(0);
    Label(owner, view);
    // Only the scene object is destroyed, not the label entity, so the event is sent while a label
    // without a view still exists. The owner's level has to rise from 2 to 3 all the same.
    SceneObject::Destroy(&view->Owner());
    owner->SendEvent(ChangeLevelEvent(1));
    EXPECT_EQ(Level(owner), 3);
    EXPECT_TRUE(errors.empty());
}

TEST_F(LevelLabel, ReadsInBothShippedLanguages) {
    EntityPtr owner = Owner("owner");
    owner->Add<LevelComponent>(4);
    for (const auto& [language, text] :
         std::vector<std::pair<std::string, std::string>>{{"en-en", "Level 4"}, {"ru-ru", "Уровень 4"}}) {
        std::ifstream in(std::filesystem::path(BREVANE_SOURCE_DIR) / "content" / "LanguageResources" /
                         (language + ".translation.txt"));
        const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Replaces the format set in SetUp with the one from the shipped file. The text is written
        // as a label is built, so each language gets a new view and label.
        MultiLanguage::I18N::LoadFromText(file, language);
        UI::LevelUI* view = View(0);
        Label(owner, view);
        EXPECT_EQ(Text(view), text) << language;
    }
}

} // namespace
} // namespace HeroLevelsTest
