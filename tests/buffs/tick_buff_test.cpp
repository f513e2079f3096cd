#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/bonus_components.h"
#include "battle/unit_state_markers.h"
#include "buffs/tick_buff_components.h"
#include "platform/engine.h"
#include "tests/buffs/buff_kinds_fixture.h"
#include "presentation/description_events.h"
#include "tests/support/plain_description.h"

namespace BuffsTest {
namespace {

using Brevane::DescriptionTypes;

class TickBuffTest : public BuffKindsFixture {};

struct TickCase {
    const char* Name;
    const char* Path;
    float RunFor;              // seconds of game time stepped after the apply
    std::vector<float> Ticks;  // when the tick skill was applied
    int DurationEnds;          // DurationEndedEvent the buff received
    float Fps = 64.0f;         // frames a second stepped
};

class TickModesTest : public TickBuffTest, public ::testing::WithParamInterface<TickCase> {};

// A tick lands on the first frame at or after its time from the buff's start, whatever the frame
// rate: the frames' rounding does not add up from tick to tick.
TEST_P(TickModesTest, TicksWhenItsModeSays) {
    const TickCase& c = GetParam();
    const float frame = 1.0f / c.Fps;
    EntityPtr caster = Unit("caster");
    EntityPtr owner = Unit("owner");
    EntityPtr buff = Put(c.Path, owner, {caster});
    Platform::Engine::StepFrames(static_cast<int>(std::lround(c.RunFor * c.Fps)), frame);

    ASSERT_EQ(applied.size(), c.Ticks.size()) << c.Name;
    for (std::size_t i = 0; i < c.Ticks.size(); ++i) {
        EXPECT_GE(applied[i].Time, c.Ticks[i] - 1e-4f) << c.Name << " tick " << i;
        EXPECT_LT(applied[i].Time, c.Ticks[i] + frame) << c.Name << " tick " << i;
        EXPECT_EQ(applied[i].Target, owner);
        EXPECT_EQ(applied[i].Caster, nullptr) << "tick skills are used with no caster";
    }
    EXPECT_EQ(rec.DurationEnds, c.DurationEnds) << c.Name;
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TickModesTest,
    ::testing::Values(
        TickCase{"three by two seconds, no running duration", "ticks/period", 8.0f, {2.0f, 4.0f, 6.0f}, 1},
        TickCase{"no duration record counts as none running", "ticks/no-duration", 4.0f, {1.0f, 2.0f}, 1},
        TickCase{"three over six seconds", "ticks/timed", 7.0f, {5.9f / 3.0f, 2 * 5.9f / 3.0f, 5.9f}, 1},
        TickCase{"three over six seconds, instant first", "ticks/timed-instant", 7.0f,
                 {0.0f, 5.9f / 3.0f, 2 * 5.9f / 3.0f, 5.9f}, 1},
        TickCase{"infinite at one second", "ticks/infinite", 5.5f, {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}, 0},
        TickCase{"past the count while the duration runs", "ticks/past-count", 7.0f, {1.0f, 2.0f, 3.0f, 4.0f}, 1},
        TickCase{"five over ten seconds", "ticks/timed-five", 10.5f, {1.98f, 3.96f, 5.94f, 7.92f, 9.9f}, 1},
        TickCase{"five over ten seconds at 30 frames", "ticks/timed-five", 10.5f,
                 {1.98f, 3.96f, 5.94f, 7.92f, 9.9f}, 1, 30.0f}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(TickBuffTest, AnEndedBuffTicksNoMoreAndLeavesNoRoutine) {
    EntityPtr caster = Unit("caster");
    EntityPtr owner = Unit("owner");
    EntityPtr buff = Put("ticks/infinite", owner, {caster});
    EXPECT_TRUE(timers->TickTimers.IsRunning(buff));
    Step(64 + 32);
    buff->SendEvent(Brevane::EndBuffEvent(false, false));
    Step(64 * 3);
    EXPECT_EQ(applied.size(), 1u);
    EXPECT_FALSE(timers->TickTimers.IsRunning(buff));
    EXPECT_EQ(timers->TickTimers.count(buff), 0u);
}

// The instant first tick kills the owner, whose death ends the buff while its routine is still
// starting: the end stops it all the same.
TEST_F(TickBuffTest, AnInstantTickThatEndsItsBuffLeavesNoRoutineToTickOn) {
    EntityPtr caster = Unit("caster");
    EntityPtr owner = Unit("owner");
    owner->Add<Brevane::LivingComponent>();
    EntityPtr buff = Put("ticks/lethal-instant", owner, {caster});
    ASSERT_TRUE(owner->Has<Brevane::DeadComponent>());
    EXPECT_FALSE(InGroupOf(buff, owner)) << "removable on death";
    EXPECT_EQ(timers->TickTimers.count(buff), 0u);
    Step(64 * 3 + 8);
    EXPECT_EQ(applied.size(), 1u) << "no tick after the end";
}

// A tick skill the cache does not keep goes once its cast is over, not before and not never.
TEST_F(TickBuffTest, ATemporaryTickSkillWithACastTimeGoesAfterItsCast) {
    EntityPtr caster = Unit("caster");
    EntityPtr owner = Unit("owner");
    Put("ticks/casting", owner, {caster});
    EXPECT_TRUE(applied.empty()) << "the instant tick's skill is casting";
    Step(32 + 2);
    ASSERT_EQ(applied.size(), 1u) << "applied at the end of its cast";
    const EntityPtr skill = applied[0].Skill;
    Step(3);
    EXPECT_FALSE(skill->IsRegistered());
}

TEST_F(TickBuffTest, TimeScaleZeroStopsTicksAndDuration) {
    EntityPtr caster = Unit("caster");
    EntityPtr owner = Unit("owner");
    EntityPtr buff = Put("ticks/past-count", owner, {caster});
    Step(32);
    Platform::Time::SetTimeScale(0.0f);
    Step(64 * 10);
    EXPECT_TRUE(applied.empty());
    EXPECT_FLOAT_EQ(Duration(buff).CurrentDuration, 4.5f);
    Platform::Time::SetTimeScale(1.0f);
    Step(32);
    ASSERT_EQ(applied.size(), 1u);
}

TEST_F(TickBuffTest, TickSkillsCarryTheBuffsChainAndLevel) {
    EntityPtr caster = Unit("caster");
    EntityPtr owner = Unit("owner");
    EntityPtr plain = Put("ticks/period", owner, {caster});
    EntityPtr levelled = configs->CreateEntity("ticks/period");
    levelled->Get<Brevane::SourceComponent>()->Sources = {caster};
    Brevane::LevelUtils::SetLevel(levelled, 3);
    levelled->SendEvent(Brevane::UseBuffEvent(owner, std::nullopt));
    Step(2 * 64);

    // Both buffs share the one cachable tick skill: each use overwrites its sources and level.
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[0].Skill, applied[1].Skill);
    EXPECT_EQ(applied[0].Level, 0) << "a buff without a level uses its tick skills at level 0";
    EXPECT_EQ(applied[0].Sources, (std::vector<EntityPtr>{caster, plain}));
    EXPECT_EQ(applied[1].Level, 3);
    EXPECT_EQ(applied[1].Sources, (std::vector<EntityPtr>{caster, levelled}));
}

TEST_F(TickBuffTest, ATickSkillTheCacheDoesNotKeepGoesAfterItsUse) {
    EntityPtr caster = Unit("caster");
    EntityPtr owner = Unit("owner");
    Put("ticks/temporary", owner, {caster});
    Step(64 + 8);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_FALSE(applied[0].Skill->IsRegistered());
}

TEST_F(TickBuffTest, AnEmptyOwnTargetQueryLeavesOnlySelfAimedSkillsActing) {
    EntityPtr caster = ActiveUnit("caster");
    EntityPtr owner = ActiveUnit("owner");
    Put("ticks/own-target", owner, {caster});
    Step(64 + 8);
    // The plain tick skill has no target and is refused by the gate; the one that aims itself acts.
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(*applied[0].Skill->ConfigPath, "ticks/self-aimed-tick");
    EXPECT_NE(applied[0].Target, nullptr);
    // Both queries carried the caster; the buff's own came first.
    ASSERT_GE(rec.Queries.size(), 2u);
    EXPECT_EQ(rec.Queries[0], caster);
}

TEST_F(TickBuffTest, BadPeriodsAreLoggedAndStartNoRoutine) {
    EntityPtr caster = Unit("caster");
    for (const char* path : {"ticks/bad-infinite", "ticks/bad-timed", "ticks/bad-short"}) {
        errors.clear();
        EntityPtr owner = Unit("owner");
        EntityPtr buff = Put(path, owner, {caster});
        EXPECT_FALSE(timers->TickTimers.IsRunning(buff)) << path;
        ASSERT_EQ(errors.size(), 1u) << path;
        EXPECT_NE(errors[0].find("no sound tick period"), std::string::npos) << errors[0];
        EXPECT_TRUE(InGroupOf(buff, owner)) << "the buff itself is still applied";
    }
    Step(64 * 6);
    EXPECT_TRUE(applied.empty());
}

TEST_F(TickBuffTest, NoUnitInTheChainStartsNoRoutine) {
    EntityPtr owner = Unit("owner");
    EntityPtr buff = Put("ticks/infinite", owner, {});
    EXPECT_FALSE(timers->TickTimers.IsRunning(buff));
    EXPECT_EQ(errors.size(), 1u);
    buff->SendEvent(Brevane::EndBuffEvent(false, false));
}

TEST_F(TickBuffTest, NarrativeCountsTheDamageOfAllTicks) {
    EntityPtr unit = Unit("unit");
    unit->Add<Brevane::DamageBonusComponent>()->BonusFactor = 1.5f;
    EntityPtr buff = configs->CreateEntity("ticks/narrative");

    Brevane::GetDescriptionEvent asked(DescriptionTypes::NARRATIVE, unit);
    buff->SendEvent(asked);
    ASSERT_EQ(asked.Result.size(), 1u);
    EXPECT_TRUE(asked.IsCanceled);
    EXPECT_EQ(asked.Result[0].TranslationKey, "poison-narrative");
    ASSERT_TRUE(asked.Result[0].Parameters);
    ASSERT_EQ(asked.Result[0].Parameters->size(), 2u);
    EXPECT_EQ(std::get<int64_t>((*asked.Result[0].Parameters)[0]), 75); // 12.5 x 4 x 1.5
    EXPECT_DOUBLE_EQ(std::get<double>((*asked.Result[0].Parameters)[1]), 8.0);

    // Another type of text, or no unit to count for, is not this logic's to answer.
    Brevane::GetDescriptionEvent bonus(DescriptionTypes::BUFF_BONUS, unit);
    buff->SendEvent(bonus);
    EXPECT_TRUE(bonus.Result.empty());
    Brevane::GetDescriptionEvent nobody(DescriptionTypes::NARRATIVE);
    buff->SendEvent(nobody);
    TestSupport::ExpectPlainDescriptionOrNone(buff, nobody);
}

} // namespace
} // namespace BuffsTest
