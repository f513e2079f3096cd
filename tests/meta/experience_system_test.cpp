// Experience totals, the level-up loop that follows them, and the records of progress within a level.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "items/economy_components.h"
#include "meta/experience_records.h"
#include "meta/level_system.h"
#include "meta/level_utils.h"
#include "tests/meta/hero_levels_fixture.h"

namespace HeroLevelsTest {
namespace {

using namespace Brevane;

// The ends of the 64-bit and 32-bit ranges, used where a sum, a difference or a level plus or
// minus one would otherwise leave the type.
constexpr int64_t MAX64 = std::numeric_limits<int64_t>::max();
constexpr int64_t MIN64 = std::numeric_limits<int64_t>::min();
constexpr int32_t MAX32 = std::numeric_limits<int32_t>::max();
constexpr int32_t MIN32 = std::numeric_limits<int32_t>::min();

using HeroExperience = HeroLevelsFixture;

// Turns the recorded events into the levels they led to and checks on the way that each event is a
// single step. EXPECT is used because ASSERT cannot return from a function that yields a value.
std::vector<int32_t> LevelsReached(const std::vector<LevelChange>& changes) {
    std::vector<int32_t> out;
    for (const LevelChange& c : changes) {
        EXPECT_EQ(c.Delta, 1) << c.Entity;
        out.push_back(c.LevelAfter);
    }
    return out;
}

TEST_F(HeroExperience, AHeroClimbsItsStagesOneEventALevel) {
    EntityPtr hero = Climber(); // stages 0, 100, 300, 600
    struct Step {
        int64_t delta, experience;
        std::vector<int32_t> reached;
    };
    // The deltas add up on one hero. A total of 350 has passed 100 and 300 but not 600, so levels
    // 1 and 2 are reached in two events; 1350 passes 600 and gives level 3.
    const std::vector<Step> steps{
        {350, 350, {1, 2}},
        {1000, 1350, {3}},
        {500, 1850, {}},   // the last stage: the total grows, the level does not
        {-2000, -150, {}}, // lowering the total never lowers the level
    };
    for (const Step& s : steps) {
        // Cleared before each step so that the list holds the events of this change alone.
        changes.clear();
        hero->SendEvent(ChangeExperienceEvent(s.delta));
        EXPECT_EQ(Experience(hero), s.experience) << s.delta;
        EXPECT_EQ(LevelsReached(changes), s.reached) << s.delta;
    }
    EXPECT_EQ(Level(hero), 3);
    EXPECT_TRUE(errors.empty());
}

TEST_F(HeroExperience, ThePlayersOwnEntityCollectsExperienceWithoutLevels) {
    EntityPtr user = Entity("user");
    user->Add<LevelComponent>(1);
    user->Add<ExperienceComponent>();
    user->Add<ExperienceStagesComponent>()->Stages = {0, 100, 300};
    // At level 1 the next stage is 300, so 350 would be enough for a hero to rise to 2. Here the
    // total grows and no level event is sent.
    user->SendEvent(ChangeExperienceEvent(350));
    EXPECT_EQ(Experience(user), 350);
    EXPECT_EQ(Level(user), 1);
    EXPECT_TRUE(changes.empty());
}

// The stage above a level is read as a levelled value: a level stored below -1 reads the first
// stage instead of an index before the list, and a level at or past the last stage rises no more.
TEST_F(HeroExperience, ALevelOutsideTheStagesReadsThemClamped) {
    struct Case {
        int32_t level;
        int64_t delta;
        std::vector<int32_t> reached;
    };
    // From -3 the next levels -2, -1 and 0 each read the first stage, 0, so they are reached even
    // without experience. With 350 the climb goes on past 100 and 300 to level 2. For the largest
    // level, adding one before the range check would overflow.
    const std::vector<Case> cases{
        {-3, 350, {-2, -1, 0, 1, 2}},
        {-3, 0, {-2, -1, 0}}, // the first stage is 0: reached with no experience
        {3, 5000, {}},
        {10, 5000, {}},
        {MAX32, 5000, {}},
    };
    for (const Case& c : cases) {
        changes.clear();
        EntityPtr hero = Climber();
        // The level is written directly and not by an event, so the recorder holds only what the
        // experience change causes.
        hero->Get<LevelComponent>()->Level = c.level;
        hero->SendEvent(ChangeExperienceEvent(c.delta));
        EXPECT_EQ(LevelsReached(changes), c.reached) << c.level;
        EXPECT_EQ(Level(hero), c.reached.empty() ? c.level : c.reached.back()) << c.level;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(HeroExperience, ExperienceSumsStayInRange) {
    struct Case {
        int64_t start, delta, expected;
    };
    // The first two sums would leave the 64-bit range and are held at its ends. The third has the
    // extreme values as operands but fits, and must come out exactly as -1.
    for (const Case& c :
         std::vector<Case>{{MAX64 - 1, 5, MAX64}, {MIN64 + 1, -5, MIN64}, {MAX64, MIN64, -1}}) {
        EntityPtr e = Entity("e");
        e->Add<ExperienceComponent>()->Experience = c.start;
        e->SendEvent(ChangeExperienceEvent(c.delta));
        EXPECT_EQ(Experience(e), c.expected) << c.start << " + " << c.delta;
    }
    EntityPtr plain = Entity("plain");
    // An entity without the component ignores the change; none is added for it.
    plain->SendEvent(ChangeExperienceEvent(5));
    EXPECT_FALSE(plain->Has<ExperienceComponent>());
}

TEST_F(HeroExperience, ALevelThatDoesNotRiseEndsTheClimbLogged) {
    EntityPtr hero = Climber();
    // With this system off the level event is still sent and recorded, but nothing raises the
    // level. The stage at 100 stays reached, so a loop that looked only at the total would send
    // the event for ever.
    OstrumEcs::Ecs::SetSystemActive<LevelSystem>(false);
    hero->SendEvent(ChangeExperienceEvent(350));
    EXPECT_EQ(Level(hero), 0);
    EXPECT_EQ(changes.size(), 1u) << "one event, then the climb gives up";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("stayed at 0"), std::string::npos) << errors[0];
}

TEST(ExperienceRecords, LevelPartIsTheShareOfTheLevelGathered) {
    struct Case {
        int64_t start, next, current;
        float part;
    };
    // For the first case (150 - 100) / (300 - 100) = 0.25. Equal bounds, as at the last stage,
    // give 0 instead of a division by zero. The last case spans more than a signed 64-bit
    // difference can hold and must still give one half.
    for (const Case& c : std::vector<Case>{
             {100, 300, 150, 0.25f}, {600, 600, 1350, 0.0f}, {0, 100, 100, 1.0f}, {MIN64, MAX64, 0, 0.5f}})
        EXPECT_FLOAT_EQ(ExperienceLevelData(c.start, c.next, c.current).LevelPart(), c.part) << c.start;
}

TEST_F(HeroExperience, SlotProgressSpansTheStageBelowToTheStageOfItsLevel) {
    struct Case {
        int32_t level;
        int64_t current, toLevel;
    };
    // With 120 experience, level 1 spans 50 to 200: 120 - 50 = 70 gathered out of 150. At level 2
    // and above both ends are the last stage, so 120 - 200 = -80 and the span is 0. At level 0 and
    // below both ends are the first stage, which gives 70 and 0.
    for (const Case& c :
         std::vector<Case>{{1, 70, 150}, {2, -80, 0}, {5, -80, 0}, {0, 70, 0}, {MIN32, 70, 0}}) {
        EntityPtr slot = Entity("slot");
        slot->Add<LevelComponent>(c.level);
        slot->Add<ExperienceComponent>()->Experience = 120;
        slot->Add<ExperienceStagesComponent>()->Stages = {50, 200};
        const ExperienceProgress progress = LevelUtils::GetExperienceProgress(slot);
        EXPECT_EQ(progress.CurrentExp, c.current) << c.level;
        EXPECT_EQ(progress.ExpToLevel, c.toLevel) << c.level;
    }
    EntityPtr extreme = Entity("extreme");
    extreme->Add<LevelComponent>(1);
    extreme->Add<ExperienceComponent>()->Experience = MIN64;
    // Both differences, MIN64 - MAX64, fall below the range and are held at MIN64 instead of
    // wrapping round to a small positive number.
    extreme->Add<ExperienceStagesComponent>()->Stages = {MAX64, MIN64};
    const ExperienceProgress held = LevelUtils::GetExperienceProgress(extreme);
    EXPECT_EQ(held.CurrentExp, MIN64);
    EXPECT_EQ(held.ExpToLevel, MIN64);
    EXPECT_TRUE(errors.empty());

    // An entity without stages yields zeros and one logged error, so a caller gets a usable value
    // in either case.
    const ExperienceProgress none = LevelUtils::GetExperienceProgress(Entity("no stages"));
    EXPECT_EQ(none.CurrentExp, 0);
    EXPECT_EQ(none.ExpToLevel, 0);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(HeroExperience, DisintegrationExperienceIsReadAtTheItemsLevel) {
    // The level is the index into the list, held within it: -1 reads the first value, 1 the
    // second, and 9 the last of the three.
    for (const auto& [level, expected] :
         std::vector<std::pair<int32_t, int64_t>>{{-1, 10}, {1, 20}, {9, 30}}) {
        EntityPtr item = Entity("item");
        item->Add<LevelComponent>(level);
        item->Add<DisintegrationExperienceComponent>()->ExperiencePerLevel = {10, 20, 30};
        EXPECT_EQ(LevelUtils::GetDisintegrationExp(item), expected) << level;
    }
    EXPECT_TRUE(errors.empty());
    // A level alone is not enough: without the list of values the answer is 0, and the lack is
    // logged.
    EntityPtr bare = Entity("bare");
    bare->Add<LevelComponent>(1);
    EXPECT_EQ(LevelUtils::GetDisintegrationExp(bare), 0);
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace
} // namespace HeroLevelsTest
