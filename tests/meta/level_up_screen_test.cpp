// The level-up screen over the main menu: when it opens, what it gives and shows, and closing it.
#include "tests/meta/perk_screens_fixture.h"

#include "ecs/engine/ecs_scheduler.h"
#include "items/user_components.h"
#include "meta/hero_leveling_ui_system.h"
#include "meta/level_events.h"
#include "meta/level_utils.h"
#include "ui/rewards/reward_ui.h"

namespace PerkScreensTest {
namespace {

using Brevane::ScreenTypes;

// Counts the marks put on heroes.
class MarkRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "LevelUpMarkRecorder";
    // The registry creates the system from its type, so the fixture cannot hand it a counter and
    // lends one through this static pointer. While it is null, marks are not counted.
    static inline int* marks = nullptr;
    void Marked(OstrumEcs::NodeAddedEvent&, Brevane::HeroLevelingUISystem::LeveledHeroNode&) {
        if (marks) ++*marks;
    }
    static void Bind(OstrumEcs::Binder<MarkRecorder>& b) { b.On<&MarkRecorder::Marked>(-1000); }
};

class LevelUpScreenTest : public PerkScreensFixture {
protected:
    void StartRegistry() override {
        TestSupport::StartGameRegistry<FlowRecorder, MarkRecorder>();
        // Connected once the registry has started, so the count begins at the test's own events.
        MarkRecorder::marks = &marks;
    }
    void TearDown() override {
        // Cleared before the base teardown, so a mark put on during it cannot write to the counter
        // of a fixture that is going away.
        MarkRecorder::marks = nullptr;
        PerkScreensFixture::TearDown();
    }
    Brevane::UI::LevelUpScreen& View() const { return *levelUp.screen; }
    bool Shown() const { return View().objectToToggle.Get()->ActiveSelf(); }
    bool PerkShown() const { return View().perkBlock.Get()->ActiveSelf(); }
    bool ChestShown() const { return View().chestUI.Get()->GetSceneObject()->ActiveSelf(); }
    std::string PerkName() const { return NameKey(View().perk.Get()); }
    bool Marked() const { return hero->Has<Brevane::HeroLeveledUpMarkComponent>(); }
    // The configuration paths of the player's things.
    std::vector<std::string> PlayerThings() const {
        std::vector<std::string> out;
        for (const EntityPtr& thing : OstrumEcs::EcsGroupController::MembersOf(*user->Get<Brevane::UserGroupComponent>()))
            if (thing != user) out.push_back(thing->ConfigPath.value_or("?"));
        return out;
    }
    // Writes the field directly, without an event, to place the hero just below the level wanted.
    // GainLevel then takes the last step by event, which is what marks the hero and opens the
    // screen.
    void SetLevel(int32_t level) { hero->Get<Brevane::LevelComponent>()->Level = level; }
    void GainLevel() { hero->SendEvent(Brevane::ChangeLevelEvent(1)); }
    // Opening another screen takes the menu away, so a level gained afterwards leaves its mark
    // waiting on the hero.
    void LeaveMenu() { Open(ScreenTypes::BOSS_SELECTION); }

    int marks = 0;
};

TEST_F(LevelUpScreenTest, AHeroClimbingTwoLevelsIsMarkedOnceAndGreetedWithTheLevelThreeChestAndPerk) {
    LeaveMenu();
    hero->SendEvent(Brevane::ChangeExperienceEvent(550)); // 100 -> 650: level 1 -> 3
    EXPECT_EQ(Brevane::LevelUtils::GetLevel(hero), 3);
    EXPECT_EQ(marks, 1);
    EXPECT_FALSE(IsActive(levelUp.entity));

    Open(ScreenTypes::MAIN_MENU);
    EXPECT_TRUE(IsActive(levelUp.entity));
    EXPECT_TRUE(IsActive(menu));
    EXPECT_TRUE(Shown());
    // Only the level reached counts: there is one chest, that of level 3, although level 2 was
    // passed on the way.
    EXPECT_EQ(PlayerThings(), (std::vector<std::string>{"chests/level-3"}));
    EXPECT_TRUE(ChestShown());
    EXPECT_EQ(View().portrait.Get()->image.Get()->SpriteId(), "heroes-novice");
    ASSERT_TRUE(PerkShown());
    EXPECT_EQ(PerkName(), "perks.c.name");
    // Opening the screen uses up the mark, otherwise the next return to the menu would greet the
    // same gain again.
    EXPECT_FALSE(Marked());
}

struct PerkOfLevelCase {
    const char* name;
    int32_t level;
    bool shown;
    const char* perk;
};

TEST_F(LevelUpScreenTest, TheLevelsPerkIsTheFirstPoolListsThatNamesOne) {
    // The pool's lists are asked in order, and the first that names a perk for the level reached
    // decides. A level found in no list hides the perk block.
    const std::vector<PerkOfLevelCase> cases = {
        {"the first list's perk", 1, true, "perks.a.name"},
        {"the first list names none, the second does", 2, true, "perks.b.name"},
        {"no list has the level", 0, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One below the row's level, so that the gain lands on it; the last row starts at -1 and
        // reaches 0.
        SetLevel(c.level - 1);
        GainLevel(); // the menu is active: the screen opens at once
        ASSERT_TRUE(IsActive(levelUp.entity));
        EXPECT_EQ(PerkShown(), c.shown);
        if (c.shown) EXPECT_EQ(PerkName(), c.perk);
        Tap(View().perk.Get()); // the level's card chooses nothing
        // Without this the screen would still be active in the next row, and its check for an
        // opening would pass whatever the gain did.
        levelUp.entity->SendEvent(Brevane::HideScreenEvent{});
    }
    EXPECT_TRUE(choices.empty());
}

TEST_F(LevelUpScreenTest, BothHooksOpenTheScreenOnlyForAMarkedHeroOverTheActiveMenu) {
    // A hero gaining a level while the menu is active.
    GainLevel();
    EXPECT_TRUE(IsActive(levelUp.entity));
    levelUp.entity->SendEvent(Brevane::HideScreenEvent{});

    // Away from the menu nothing opens; coming back opens it.
    LeaveMenu();
    GainLevel();
    EXPECT_FALSE(IsActive(levelUp.entity));
    EXPECT_TRUE(Marked());
    Open(ScreenTypes::MAIN_MENU);
    EXPECT_TRUE(IsActive(levelUp.entity));
    EXPECT_FALSE(Marked());

    // With no hero marked the menu comes back alone.
    levelUp.entity->SendEvent(Brevane::HideScreenEvent{});
    LeaveMenu();
    // Forgets the screens opened so far, so the single entry expected below also rules out a
    // level-up screen that opened and closed at once.
    screens.clear();
    Open(ScreenTypes::MAIN_MENU);
    EXPECT_EQ(screens, (std::vector<ScreenTypes>{ScreenTypes::MAIN_MENU}));
}

TEST_F(LevelUpScreenTest, ClosingHidesTheScreenOverTheMenuAndAnOpeningWithoutAMarkedHeroHidesItself) {
    GainLevel();
    ASSERT_TRUE(Shown());
    Platform::Engine::StepFrames(1, FRAME);
    View().closeButton.Get()->onClick.Invoke();
    EXPECT_FALSE(IsActive(levelUp.entity));
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(IsActive(menu));

    Platform::ScopedLogCapture log;
    // The first opening used up the mark, so this direct one finds no hero to greet. It has to log
    // that and close itself without taking the menu along.
    Open(ScreenTypes::LEVEL_UP);
    EXPECT_FALSE(IsActive(levelUp.entity));
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(IsActive(menu));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "no hero that gained a level"));
}

TEST_F(LevelUpScreenTest, ALevelBeyondTheChestListGivesNoChestAndABarePerkShowsEmptyFields) {
    // The capture starts before the gain, because with the menu active the screen opens and logs
    // within that call.
    Platform::ScopedLogCapture log;
    SetLevel(3);
    GainLevel(); // level 4: no chest; its perk has no picture, rarity or name
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(PlayerThings().empty());
    EXPECT_FALSE(ChestShown());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "no chest for level 4"));
    // Unlike the missing chest, a perk without details keeps its block visible, with an empty name
    // and an error in the log.
    ASSERT_TRUE(PerkShown());
    EXPECT_EQ(PerkName(), "");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "has no name"));
    // The perk made for its card goes with the deferred removals.
    EXPECT_EQ(OstrumEcs::EcsScheduler::QueuedCount(), 1u);
}

} // namespace
} // namespace PerkScreensTest
