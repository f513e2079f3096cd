/*
 * Follows the heat buff that a warm fire cast leaves on its target, from the first tick to its
 * end. A cast deals a direct heal of 50 and puts on the buff named by the skill's record path; the
 * buff's timer routine then makes a tick skill for every tick heal. The tests step game time and
 * read the recorded heals and their times, covering perks, ending, a stopped clock, refusal and a
 * record too short to tick.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "classes/shaman/shaman_perk_markers.h"
#include "classes/shaman/warm_fire_wave_totem_skills.h"
#include "items/equipment_components.h"
#include "registry/nodes/shaman.h"
#include "tests/classes/shaman/shaman_fixture.h"

namespace ShamanTest {
namespace {

using namespace Brevane;

// The recorder shows this buff as "hot-buff", while BuffsOf needs the full path.
constexpr const char* HEAT = "heroes/shaman/skills/heat/hot-buff";

class ShamanHeatTest : public ShamanFixture {
protected:
    // The base runs first because it resets the game state; units made before it would not belong
    // to the started registry.
    void SetUp() override {
        ShamanFixture::SetUp();
        hero = Hero("shaman", 100);
        ally = Member("ally", 100.0f);
    }
    // Factor -0.5 with the hero's power of 100 gives the direct heal of 50, which keeps it apart
    // from the plain ticks of 25.
    EntityPtr WarmFire(const std::string& heat = HEAT) {
        EntityPtr skill = Skill<ShamanWarmFireSkillComponent>("warm-fire", hero, -0.5f, {hero});
        skill->Get<ShamanWarmFireSkillComponent>()->BuffConfigPath = heat;
        skill->Add<EquippedComponent>();
        return skill;
    }
    // Casts warm fire on the unit and plays `seconds`; the tick heals' times after the cast.
    std::vector<float> PlayHeat(const std::string& heat, float seconds, const EntityPtr& target) {
        const float start = Platform::Time::GameTime();
        Apply(WarmFire(heat), hero, target);
        // The direct heal is dealt inside Apply, so what follows this index comes from stepping.
        // Heals are counted for all units, not just the target.
        const std::size_t direct = dealtAt.size();
        StepSeconds(seconds);
        std::vector<float> out;
        for (std::size_t i = direct; i < dealtAt.size(); ++i) out.push_back(dealtAt[i] - start);
        return out;
    }
    static void ExpectTicksAt(const std::vector<float>& got, const std::vector<float>& due, const std::string& name) {
        // Leaves the helper on a wrong count, before the loop could read past the end of the
        // shorter list.
        ASSERT_EQ(got.size(), due.size()) << name;
        for (std::size_t i = 0; i < due.size(); ++i) {
            // A tick comes on the first frame at or after its due time, so it may be up to one
            // frame late. Due at 1.95 s, it falls on frame 125, at 1.953125 s. The small tolerance
            // covers float error.
            EXPECT_GE(got[i], due[i] - 1e-4f) << name << " tick " << i;
            EXPECT_LT(got[i], due[i] + FRAME + 1e-4f) << name << " tick " << i;
        }
    }

    EntityPtr hero;
    EntityPtr ally;
};

TEST_F(ShamanHeatTest, HeatTicksAfterEachPeriodAndNeverWhenApplied) {
    struct Case {
        std::string heat;
        float seconds;
        std::vector<float> due;
    };
    // With an end, the due times split the duration less 0.15 s evenly: 5.85 / 3 = 1.95, 5.85 / 4
    // = 1.4625 and 5.35 / 2 = 2.675. The endless heat keeps its plain period of 2 s. It must stay
    // last, since its ticks would be counted in any case after it.
    const std::vector<Case> cases = {
        {HEAT, 7.0f, {1.95f, 3.9f, 5.85f}},                     // 6 s, period 2, no count: three ticks
        {"heat-four", 7.0f, {1.4625f, 2.925f, 4.3875f, 5.85f}}, // 4 ticks over 6 s
        {"heat-odd", 7.0f, {2.675f, 5.35f}},                    // 5.5 s holds two whole periods
        {"heat-endless", 7.0f, {2.0f, 4.0f, 6.0f}},             // no end: every period
    };
    for (const Case& c : cases) {
        EntityPtr target = Member("target-" + c.heat, 100.0f);
        ExpectTicksAt(PlayHeat(c.heat, c.seconds, target), c.due, c.heat);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Gives the removal of the last tick skill time to happen; the endless heat is not due again
    // until 8 s.
    Step(2);
    EXPECT_TRUE(OstrumEcs::Ecs::NodesOf<Nodes::ShamanWarmFireTickSkillSystem_SkillNode>().empty())
        << "every tick skill is removed after its tick";
}

TEST_F(ShamanHeatTest, TicksHealWithTheCasterChainAndTheCasterCritAlone) {
    Apply(WarmFire(), hero, ally);
    StepSeconds(2.0f);
    // The tick skill's own certain crit does not count.
    EXPECT_EQ(Lines("deal"), (Strings{"deal ally -50 from shaman>warm-fire", "deal ally -25 from shaman>heat-tick"}));
    lines.clear();
    // Set after the cast and still used by the tick at 3.9 s, so the caster's crit is read when a
    // tick is dealt, not when the heat is applied.
    SetCrit(hero, 100.0f, 2.0f);
    StepSeconds(2.0f);
    EXPECT_EQ(Lines("deal"), (Strings{"deal ally -50 crit from shaman>heat-tick"}));
}

TEST_F(ShamanHeatTest, EndlessHeatTicksUntilEndedAndTheRoutineStopsWithIt) {
    Apply(WarmFire("heat-endless"), hero, ally);
    const EntityPtr heat = BuffsOf(ally, "heat-endless").at(0);
    StepSeconds(4.5f);
    EXPECT_EQ(Lines("deal ally -25").size(), 2u);
    heat->SendEvent(EndBuffEvent(false, false));
    // Checked before any frame passes: the end event itself stops the routine.
    EXPECT_FALSE(timers->TickTimers.IsRunning(heat));
    StepSeconds(6.0f);
    EXPECT_EQ(Lines("deal ally -25").size(), 2u);
}

TEST_F(ShamanHeatTest, NoTickWhileTheTimeScaleIsZero) {
    Apply(WarmFire(), hero, ally);
    // Frozen only after the cast, so the direct heal is already recorded. Once the scale is back,
    // the first tick still needs its full 1.95 s of game time.
    Platform::Time::SetTimeScale(0.0f);
    StepSeconds(5.0f);
    EXPECT_EQ(Lines("deal").size(), 1u) << "the direct heal only";
    Platform::Time::SetTimeScale(1.0f);
    StepSeconds(2.0f);
    EXPECT_EQ(Lines("deal").size(), 2u);
}

TEST_F(ShamanHeatTest, StacksPerkLengthensTheRunningHeatAndKeepsItsRoutine) {
    hero->Add<HeatDurationStacksPerkComponent>();
    Apply(WarmFire(), hero, ally);
    const EntityPtr first = BuffsOf(ally, HEAT).at(0);
    StepSeconds(1.0f);
    Apply(WarmFire(), hero, ally);
    ASSERT_EQ(BuffsOf(ally, HEAT).size(), 1u);
    EXPECT_EQ(BuffsOf(ally, HEAT)[0], first);
    EXPECT_TRUE(timers->TickTimers.IsRunning(first));
    // The comparison is strict, so merely resetting the duration to 6 s would fail.
    EXPECT_GT(first->Get<DurationComponent>()->CurrentDuration, 6.0f) << "lengthened by a whole duration";
    // Two seconds after the first cast but one after the second: a period restarted by the second
    // cast would not have ended yet.
    StepSeconds(1.0f);
    EXPECT_EQ(Lines("deal ally -25").size(), 1u) << "the first period is kept: a tick at 1.95 s";
}

TEST_F(ShamanHeatTest, CastSpeedBuffGoesOnlyOnAHeatedUnitHoldingThePerkAndEndsWithTheHeat) {
    hero->Add<HeatCastSpeedPerkComponent>()->Buff = "plain-buff";
    // The ally is heated but lacks the perk, and the hero has the perk but no heat, so neither
    // gets the buff. Casting on the hero meets both conditions.
    Apply(WarmFire(), hero, ally);
    EXPECT_TRUE(BuffsOf(ally, "plain-buff").empty());
    EXPECT_TRUE(BuffsOf(hero, "plain-buff").empty());
    Apply(WarmFire(), hero, hero);
    ASSERT_EQ(BuffsOf(hero, "plain-buff").size(), 1u);
    BuffsOf(hero, HEAT).at(0)->SendEvent(EndBuffEvent(false, false));
    EXPECT_TRUE(BuffsOf(hero, "plain-buff").empty());
}

TEST_F(ShamanHeatTest, ARefusedTargetIsHealedButGetsNoHeatAndNothingIsLeft) {
    Apply(WarmFire("refused-heat"), hero, ally);
    EXPECT_EQ(Lines("deal"), (Strings{"deal ally -50 from shaman>warm-fire"}));
    EXPECT_TRUE(BuffsOf(ally, "refused-heat").empty());
    // Looks at all heat buffs, not just the ally's, so a refused buff left behind without a unit
    // would be found.
    EXPECT_TRUE(OstrumEcs::Ecs::NodesOf<Nodes::WarmFireBuffLogicSystem_BuffNode>().empty());
    EXPECT_EQ(infos.size(), 1u) << "the refusal is logged";
}

TEST_F(ShamanHeatTest, AHeatWithoutAWholePeriodStartsNoRoutineAndNamesItsRecord) {
    Apply(WarmFire("heat-short"), hero, ally);
    // The heat is still on the unit even though it does not tick; only its routine is missing.
    const EntityPtr heat = BuffsOf(ally, "heat-short").at(0);
    EXPECT_FALSE(timers->TickTimers.IsRunning(heat));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("heat-short"), std::string::npos) << errors[0];
    StepSeconds(2.0f);
    EXPECT_EQ(Lines("deal").size(), 1u);
}

} // namespace
} // namespace ShamanTest
