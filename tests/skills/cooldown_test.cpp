/*
 * Drives cooldowns and charges with game events and stepped frames, and reads the
 * CooldowningComponent that a skill holds while it cools. The skills mostly share one caster,
 * because a global cooldown or a cooldown cut acts on the caster's other skills. A cooldown is
 * started directly with StartCooldownEvent or through Use, time is moved on, and the rest is
 * compared. Applications land in rec.Applies, which shows whether a use was accepted. The charge
 * tests extend the same fixture with a ChargesCountComponent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "battle/battle_events.h"
#include "battle/battle_timers.h"
#include "platform/log.h"
#include "meta/level_components.h"
#include "skills/cast_components.h"
#include "skills/channeling_components.h"
#include "skills/charges_component.h"
#include "presentation/description_components.h"
#include "skills/cooldown_components.h"
#include "skills/cooldown_system.h"
#include "skills/targeting/target_rules.h"
#include "tests/skills/skills_fixture.h"

namespace SkillsTest {
namespace {

using namespace Brevane;

class CooldownTest : public SkillsFixture {
protected:
    void SetUp() override {
        SkillsFixture::SetUp();
        MakeControllers();
        caster = Unit("caster");
    }
    // An empty factor adds no CooldownSpeedComponent, so the start of the cooldown has to add one
    // with factor 1. ConfigPath is set because cooldown cuts name their skills by path: "long" is
    // found as "skills/long".
    EntityPtr CoolingSkill(const char* name, float time, float global = 0.0f, std::optional<float> factor = {}) {
        auto skill = Skill(name, caster);
        skill->Add<CanTargetUnitComponent>();
        auto c = OstrumEcs::NewComponent<CooldownComponent>();
        c->Time = time;
        c->GlobalCooldownTime = global;
        skill->AddComponent(c);
        if (factor) skill->Add<CooldownSpeedComponent>()->Factor = *factor;
        skill->ConfigPath = std::string("skills/") + name;
        return skill;
    }
    static void Start(const EntityPtr& skill, bool global = false) { skill->SendEvent(StartCooldownEvent(global)); }
    // -1 means no cooldown at all. That differs from 0, which a cooldown cut to its end shows
    // until the next frame removes the component.
    static float Left(const EntityPtr& skill) {
        const auto* c = skill->Get<CooldowningComponent>();
        return c ? c->TimeLeft : -1.0f;
    }
    // Steps until the skill has no cooldown; answers the game seconds that took.
    static float Until(const EntityPtr& skill, float limit = 30.0f) {
        const float start = Now();
        // The cap of limit * 64 steps, 1920 for the default 30, ends the loop when a cooldown
        // never does, so a failure shows as a wrong result and not as a hang.
        for (int i = 0; i < static_cast<int>(limit * 64.0f) && skill->Has<CooldowningComponent>(); ++i) Frames(1);
        return Now() - start;
    }
    EntityPtr caster;
};

TEST_F(CooldownTest, LengthIsScaledOnceAtAFreshStart) {
    auto scaled = CoolingSkill("scaled", 10.0f, 0.0f, 0.8f);
    Start(scaled);
    EXPECT_FLOAT_EQ(scaled->Get<CooldowningComponent>()->Time, 8.0f);
    EXPECT_NEAR(Until(scaled), 8.0f, kDt);

    auto none = CoolingSkill("none", 0.0f);
    Start(none);
    EXPECT_FALSE(none->Has<CooldowningComponent>());

    // A factor change during the cooldown changes nothing; a skill without a factor gets 1.
    auto plain = CoolingSkill("plain", 10.0f);
    Start(plain);
    ASSERT_TRUE(plain->Has<CooldownSpeedComponent>());
    EXPECT_FLOAT_EQ(plain->Get<CooldownSpeedComponent>()->Factor, 1.0f);
    Seconds(4.0f);
    // 6 of 10 s are left here. Scaling the rest would end it after 3 s, so the 6 s measured next
    // show that the factor counts at the start alone.
    plain->Get<CooldownSpeedComponent>()->Factor = 0.5f;
    EXPECT_NEAR(Until(plain), 6.0f, kDt);

    // A restart 4 s into a cooldown of factor 0.8 takes the plain length from then.
    auto restarted = CoolingSkill("restarted", 10.0f, 0.0f, 0.8f);
    Start(restarted);
    Seconds(4.0f);
    Start(restarted);
    EXPECT_FLOAT_EQ(Left(restarted), 10.0f);
    EXPECT_NEAR(Until(restarted), 10.0f, kDt);

    // Time scale 0 freezes every cooldown.
    auto frozen = CoolingSkill("frozen", 1.0f);
    Start(frozen);
    Platform::Time::SetTimeScale(0.0f);
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(Left(frozen), 1.0f);
    Platform::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(Until(frozen), 1.0f, kDt);
}

TEST_F(CooldownTest, GlobalCooldownTakesEachSkillsOwnLengthAndIsLiftedAtItsEnd) {
    auto trigger = CoolingSkill("trigger", 0.0f);
    trigger->Add<GlobalCooldownTriggerComponent>();
    auto b = CoolingSkill("b", 4.0f, 1.5f);
    auto c = CoolingSkill("c", 6.0f, 1.5f);
    auto d = CoolingSkill("d", 6.0f, 1.5f);
    auto zero = CoolingSkill("zero", 4.0f, 0.0f);
    Start(c);
    Start(d);
    Seconds(1.0f);                                            // c: 5 s left
    // Writing TimeLeft puts d below the global length of 1.5 s while c stays above it. The global
    // cooldown thus replaces 1 s by 1.5 s on d but leaves c its 5 s, and c gets no global marker.
    d->Get<CooldowningComponent>()->TimeLeft = 1.0f;          // d: 1 s left
    auto target = Unit("target");
    Use(trigger, caster, target);
    EXPECT_FLOAT_EQ(Left(b), 1.5f);
    EXPECT_TRUE(b->Has<GlobalCooldowningComponent>());
    EXPECT_FLOAT_EQ(Left(c), 5.0f);
    EXPECT_FALSE(c->Has<GlobalCooldowningComponent>());
    EXPECT_FLOAT_EQ(Left(d), 1.5f);
    EXPECT_TRUE(d->Has<GlobalCooldowningComponent>());
    // A skill whose global length is 0 gets no marker that nothing would lift.
    EXPECT_FALSE(zero->Has<GlobalCooldowningComponent>());
    EXPECT_FALSE(zero->Has<CooldowningComponent>());

    Seconds(1.5f);
    for (const auto& skill : {b, d}) {
        EXPECT_FALSE(skill->Has<CooldowningComponent>());
        EXPECT_FALSE(skill->Has<GlobalCooldowningComponent>()) << "the global marker is lifted at the end";
    }
    rec.Applies.clear();
    // None of the three carries the trigger component, so using one does not lock the next. c is
    // left out, as it still has 3.5 s to run.
    for (const auto& skill : {b, d, zero}) Use(skill, caster, target);
    EXPECT_EQ(rec.Applies.size(), 3u) << "usable again after the global cooldown";
}

TEST_F(CooldownTest, ScaledLengthOfZeroOrLessStartsNothingAndIsLogged) {
    auto skill = CoolingSkill("skill", 5.0f, 0.0f, 0.0f);
    Platform::ScopedLogCapture log;
    Start(skill);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
    EXPECT_FALSE(skill->Has<CooldowningComponent>());
    Use(skill, caster, Unit("target"));
    EXPECT_EQ(rec.Applies.size(), 1u) << "never locked";
}

// An infinite cooldown would lock the skill for the battle; one that is not a number never runs.
TEST_F(CooldownTest, ALengthThatIsNotFiniteStartsNothingAndIsLogged) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float Time;
        std::optional<float> Factor;
    };
    // The factor can spoil a good length too: 5 s times infinity is infinite. An ordered
    // comparison with NaN is false, so a test for 0 or less catches neither NaN nor infinity, and
    // finiteness needs its own check.
    for (const Case& c : std::vector<Case>{{inf, std::nullopt}, {NAN, std::nullopt}, {5.0f, inf}}) {
        // gtest has already run SetUp once and runs TearDown again after the loop, so both must
        // bear being called twice in a row. The count of 2 applications per case relies on rec
        // starting empty here.
        SetUp();
        auto skill = CoolingSkill("skill", c.Time, c.Time, c.Factor);
        skill->Add<GlobalCooldownTriggerComponent>();
        Platform::ScopedLogCapture log;
        Use(skill, caster, Unit("target"));
        EXPECT_GE(log.Count(Platform::LogLevel::Error), 1) << c.Time;
        EXPECT_FALSE(skill->Has<CooldowningComponent>()) << c.Time << " at " << c.Factor.value_or(-1);
        EXPECT_FALSE(skill->Has<GlobalCooldowningComponent>()) << c.Time << " at " << c.Factor.value_or(-1);
        Use(skill, caster, Unit("target"));
        EXPECT_EQ(rec.Applies.size(), 2u) << "never locked";
        TearDown();
    }
}

TEST_F(CooldownTest, ApplyingCutsTheCastersRunningCooldowns) {
    auto cutter = CoolingSkill("cutter", 0.0f);
    cutter->Add<OnApplyCooldownDecreasingComponent>()->CooldownDecreasing = {{"skills/long", 3.0f},
                                                                             {"skills/global", 3.0f}};
    auto longOne = CoolingSkill("long", 5.0f);
    auto global = CoolingSkill("global", 5.0f, 5.0f);
    Start(longOne);
    global->Add<GlobalCooldowningComponent>();
    // Marker and event are given by hand, without a trigger skill, so that a running global
    // cooldown stands next to a normal one. A cut of 3 s would leave it 2 s instead of 5.
    Start(global, true);
    auto target = Unit("target");
    Use(cutter, caster, target);
    EXPECT_FLOAT_EQ(Left(longOne), 2.0f);
    EXPECT_FLOAT_EQ(Left(global), 5.0f) << "a global cooldown is not shortened";
    Use(cutter, caster, target);
    // The second cut takes 3 s from the 2 s left and stops at 0. The component is still on the
    // skill at this point, as Left would answer -1 without it.
    EXPECT_FLOAT_EQ(Left(longOne), 0.0f);
    Frames(1);
    EXPECT_FALSE(longOne->Has<CooldowningComponent>()) << "ends on the next frame";
}

TEST_F(CooldownTest, MissingControllersAreLogged) {
    SkillsFixture::TearDown();
    SkillsFixture::SetUp(); // no controllers
    auto skill = Skill("skill");
    skill->Add<CooldownComponent>()->Time = 2.0f;
    skill->Add<CastComponent>()->CastDuration = 1.0f;
    skill->Add<ChannelingSkillComponent>();
    skill->Add<LevelComponent>();
    skill->Add<DescriptionComponent>();
    auto unit = Unit("unit");
    Platform::ScopedLogCapture log;
    skill->SendEvent(StartCooldownEvent(false));
    skill->SendEvent(StartCastEvent(unit, unit));
    skill->SendEvent(ApplySkillEvent(unit, unit));
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 3);
    EXPECT_FALSE(skill->Has<CooldowningComponent>());
    EXPECT_FALSE(skill->Has<CastingComponent>());
    EXPECT_FALSE(unit->Has<CastingCasterComponent>());
}

class ChargesTest : public CooldownTest {
protected:
    EntityPtr ChargeSkill(int32_t initial, int32_t max, float time, float global = 0.0f) {
        auto skill = CoolingSkill("charges", time, global);
        auto c = OstrumEcs::NewComponent<ChargesCountComponent>();
        c->ChargesCount = 99; // the record's count is replaced by the initial one
        c->InitialCount = initial;
        c->MaxChargesCount = max;
        skill->AddComponent(c);
        return skill;
    }
    static int32_t Count(const EntityPtr& skill) { return skill->Get<ChargesCountComponent>()->ChargesCount; }
};

TEST_F(ChargesTest, RechargeTimeline) {
    auto skill = ChargeSkill(2, 3, 10.0f);
    EXPECT_EQ(Count(skill), 2);
    auto target = Unit("target");
    // The end of the battle countdown starts the recharge without a use: 2 of 3 charges at 0 s,
    // then 3 at 10 s, where it stops because the maximum is reached.
    OstrumEcs::Ecs::STUB()->SendEvent(BattleCountedDownEvent());
    EXPECT_TRUE(skill->Has<CooldowningComponent>());
    Seconds(10.0f);
    EXPECT_EQ(Count(skill), 3);
    EXPECT_FALSE(skill->Has<CooldowningComponent>());
    Seconds(2.0f); // 12 s
    Use(skill, caster, target);
    EXPECT_EQ(Count(skill), 2);
    EXPECT_FLOAT_EQ(Left(skill), 10.0f);
    Seconds(1.0f); // 13 s
    Use(skill, caster, target);
    EXPECT_EQ(Count(skill), 1);
    EXPECT_FLOAT_EQ(Left(skill), 9.0f) << "not restarted";
    // The recharge begun at 12 s ends at 22 s whatever was used in between. It brings 1 charge to
    // 2, still below 3, so the next 10 s start at once and end at 32 s with 3.
    Seconds(9.0f); // 22 s
    EXPECT_EQ(Count(skill), 2);
    EXPECT_TRUE(skill->Has<CooldowningComponent>());
    Seconds(10.0f); // 32 s
    EXPECT_EQ(Count(skill), 3);
    EXPECT_FALSE(skill->Has<CooldowningComponent>());

    // No charge left and a recharge running: refused as cooling down.
    for (int i = 0; i < 3; ++i) Use(skill, caster, target);
    EXPECT_EQ(Count(skill), 0);
    rec.Applies.clear();
    Use(skill, caster, target);
    EXPECT_TRUE(rec.Applies.empty());
}

TEST_F(ChargesTest, FullSkillStillCoolsAtTheCountdownAndAGlobalEndAddsNothing) {
    auto full = ChargeSkill(2, 2, 4.0f, 1.0f);
    OstrumEcs::Ecs::STUB()->SendEvent(BattleCountedDownEvent());
    EXPECT_TRUE(full->Has<CooldowningComponent>());
    Seconds(4.0f);
    EXPECT_EQ(Count(full), 2);
    EXPECT_FALSE(full->Has<CooldowningComponent>()) << "its end does not restart";

    // A global cooldown that replaces a running recharge ends without a charge or a restart.
    auto target = Unit("target");
    Use(full, caster, target); // 1 left, recharge of 4 s
    // 0.5 s of the recharge is left when the global 1 s takes its place. If the recharge went on
    // underneath, the second stepped below would end it and the count would be 2.
    Seconds(3.5f);
    full->Add<GlobalCooldowningComponent>();
    full->SendEvent(StartCooldownEvent(true)); // 1 s, plain
    Seconds(1.0f);
    EXPECT_EQ(Count(full), 1);
    EXPECT_FALSE(full->Has<CooldowningComponent>());
    EXPECT_FALSE(full->Has<GlobalCooldowningComponent>());
    rec.Applies.clear();
    Use(full, caster, target);
    EXPECT_EQ(rec.Applies.size(), 1u) << "usable again";
}

TEST_F(ChargesTest, ChangesAreClampedToTheNewMaximum) {
    struct Case {
        int32_t Count, Initial, Max;
        ChargesChangeEvent Change;
        int32_t ExpCount, ExpInitial, ExpMax;
    };
    // The new maximum bounds both other values. In the second case the count drops to 1 and the
    // initial 2, which has no change of its own, is cut to the new maximum 1. In the last, the
    // maximum 1 - 3 = -2 wins over the floor of 0.
    const std::vector<Case> cases = {
        {3, 3, 3, ChargesChangeEvent(0, 0, -2), 1, 1, 1},   // a lower maximum lowers both at once
        {2, 2, 2, ChargesChangeEvent(-1, 0, -1), 1, 1, 1},  // a skill-charge buff (+1, +1) ending
        {0, 0, 2, ChargesChangeEvent(-1), 0, 0, 2},         // never below 0
        {2, 1, 2, ChargesChangeEvent(5, 5, 0), 2, 2, 2},    // never above the maximum
        {1, 1, 1, ChargesChangeEvent(0, 0, -3), -2, -2, -2}, // above a negative maximum: lowered to it
    };
    for (const Case& c : cases) {
        auto skill = ChargeSkill(c.Initial, c.Max, 0.0f);
        // Set after the component is on the skill, since adding it overwrites the count with the
        // initial one; the fourth case needs a count of 2 against an initial 1.
        skill->Get<ChargesCountComponent>()->ChargesCount = c.Count;
        ChargesChangeEvent change = c.Change;
        skill->SendEvent(change);
        const auto* charges = skill->Get<ChargesCountComponent>();
        EXPECT_EQ(charges->ChargesCount, c.ExpCount);
        EXPECT_EQ(charges->InitialCount, c.ExpInitial);
        EXPECT_EQ(charges->MaxChargesCount, c.ExpMax);
    }
}

} // namespace
} // namespace SkillsTest
