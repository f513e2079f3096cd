#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "battle/battlefield_components.h"
#include "battle/mana_components.h"
#include "platform/log.h"
#include "skills/cast_components.h"
#include "skills/skill_components.h"
#include "skills/skills_utils.h"
#include "skills/targeting/target_rules.h"
#include "skills/unit_skill_components.h"
#include "tests/skills/skills_fixture.h"

namespace SkillsTest {
namespace {

using namespace Brevane;
using R = TargetRestrictionTypes;

// The end of a cast of that many game seconds: the first frame on which it has run out.
float FrameAfter(float seconds) { return std::ceil(seconds * 64.0f - 1e-3f) / 64.0f; }

class CastTest : public SkillsBattleFixture {
protected:
    EntityPtr CastSkill(const char* name, float duration) {
        auto skill = Skill(name, caster);
        skill->Add<CanTargetUnitComponent>();
        skill->Add<CastComponent>()->CastDuration = duration;
        return skill;
    }
    void Speed(float factor) { caster->Add<CastSpeedComponent>()->CastDurationFactor = factor; }
    // Game seconds from the start to the application, or -1 when none came within `limit`.
    float TimeToApply(const EntityPtr& skill, float limit = 5.0f) {
        const float start = Now();
        Use(skill, caster, target);
        for (int frame = 0; frame <= static_cast<int>(limit * 64.0f) && rec.Applies.empty(); ++frame) Frames(1);
        return rec.Applies.empty() ? -1.0f : rec.Applies[0].GameTime - start;
    }
};

TEST_F(CastTest, LengthFollowsTheSpeedFactorNeverBelowItsFloor) {
    struct Case {
        float Duration;
        std::optional<float> Factor;
        float Expected;
    };
    const std::vector<Case> cases = {
        {2.0f, 0.5f, 1.0f},  {2.0f, 1.5f, 3.0f},       {0.1f, 1.0f, 0.15f},
        {0.1f, std::nullopt, 0.1f}, {0.0f, std::nullopt, 1.0f / 64.0f}, {0.0f, 1.0f, 1.0f / 64.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.Factor) Speed(*c.Factor);
        auto skill = CastSkill("skill", c.Duration);
        // Dividing the frame time by the factor is not exact in floats: the end may fall one frame late.
        EXPECT_NEAR(TimeToApply(skill), FrameAfter(c.Expected), kDt + 1e-4f)
            << c.Duration << " s at " << c.Factor.value_or(-1);
        EXPECT_FALSE(skill->Has<CastingComponent>());
        EXPECT_FALSE(caster->Has<CastingCasterComponent>());
        TearDown();
    }
}

TEST_F(CastTest, StunAndFactorChangesDuringTheCast) {
    // A stun of 1 s in the middle of a 2 s cast.
    auto skill = CastSkill("skill", 2.0f);
    auto stun = caster->Add<StunComponent>();
    Use(skill, caster, target);
    ASSERT_TRUE(caster->Has<CastingCasterComponent>());
    EXPECT_EQ(caster->Get<CastingCasterComponent>()->CastingEntity, skill);
    EXPECT_FLOAT_EQ(skill->Get<CastingComponent>()->TimeLeft, 2.0f);
    Seconds(0.5f);
    auto buff = OstrumEcs::Ecs::CreateEntity(std::string("stun-buff"));
    stun->Sources.Insert(buff->Id(), buff);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(skill->Get<CastingComponent>()->TimeLeft, 1.5f) << "frozen while stunned";
    stun->Sources.Clear();
    Seconds(1.5f - kDt);
    EXPECT_TRUE(rec.Applies.empty());
    Frames(1);
    EXPECT_EQ(rec.Applies.size(), 1u) << "3 s after the start";

    // The factor drops from 1 to 0.5 halfway through a 2 s cast: it ends after 1.5 s.
    SetUp();
    Speed(1.0f);
    auto second = CastSkill("second", 2.0f);
    Use(second, caster, target);
    Seconds(1.0f);
    caster->Get<CastSpeedComponent>()->CastDurationFactor = 0.5f;
    Seconds(0.5f - kDt);
    EXPECT_TRUE(rec.Applies.empty());
    Frames(1);
    EXPECT_EQ(rec.Applies.size(), 1u);

    // Time scale 0 freezes a cast.
    SetUp();
    auto third = CastSkill("third", 0.5f);
    Use(third, caster, target);
    Platform::Time::SetTimeScale(0.0f);
    Seconds(2.0f);
    EXPECT_TRUE(rec.Applies.empty());
    Platform::Time::SetTimeScale(1.0f);
    Seconds(0.5f);
    EXPECT_EQ(rec.Applies.size(), 1u);
}

// A length that is not finite would never run out: the cast is refused and logged, and a factor
// that goes bad during a cast counts as none, so the cast still ends.
TEST_F(CastTest, ALengthThatIsNotFiniteIsRefusedAndABadFactorLaterCountsAsNone) {
    struct Case {
        float Duration;
        std::optional<float> Factor;
    };
    const float inf = std::numeric_limits<float>::infinity();
    for (const Case& c : std::vector<Case>{{NAN, std::nullopt}, {inf, std::nullopt}, {1.0f, NAN}, {1.0f, inf}}) {
        SetUp();
        if (c.Factor) Speed(*c.Factor);
        auto skill = CastSkill("skill", c.Duration);
        Platform::ScopedLogCapture log;
        Use(skill, caster, target);
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "the cast does not start")) << c.Duration;
        EXPECT_FALSE(skill->Has<CastingComponent>()) << c.Duration << " at " << c.Factor.value_or(-1);
        EXPECT_FALSE(caster->Has<CastingCasterComponent>()) << c.Duration << " at " << c.Factor.value_or(-1);
        EXPECT_TRUE(rec.Applies.empty());
        TearDown();
    }

    for (const float bad : {NAN, inf}) {
        SetUp();
        Speed(1.0f);
        auto skill = CastSkill("skill", 1.0f);
        Use(skill, caster, target);
        Seconds(0.5f);
        Platform::ScopedLogCapture log;
        caster->Get<CastSpeedComponent>()->CastDurationFactor = bad;
        Seconds(0.5f + kDt);
        EXPECT_EQ(rec.Applies.size(), 1u) << bad;
        EXPECT_FALSE(caster->Has<CastingCasterComponent>()) << bad;
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1) << bad;
        TearDown();
    }
}

TEST_F(CastTest, DeathBreaksTheCastAndNothingComesBack) {
    auto mana = caster->Add<ManaComponent>();
    mana->CurrentMana = 50.0f;
    mana->MaxMana = 100.0f;
    auto skill = CastSkill("skill", 2.0f);
    skill->Add<ManaCostComponent>()->ManaCost = 10;
    Use(skill, caster, target);
    Seconds(0.5f);
    caster->Add<DeadComponent>();
    Seconds(3.0f);
    EXPECT_TRUE(rec.Applies.empty());
    EXPECT_EQ(rec.Order, (std::vector<std::string>{"mana:caster:-10", "cooldown:skill", "cast:skill", "break:caster",
                                                   "break:skill"}));
    EXPECT_FALSE(skill->Has<CastingComponent>());
    EXPECT_TRUE(caster->Has<CastingCasterComponent>()) << "the dead keep their marker until the reset";

    // A dead caster with skills the dead may use: one without a cast time applies at once, one
    // with a cast time breaks as soon as the caster's marker is added.
    SetUp();
    caster->Add<DeadComponent>();
    auto quick = Skill("quick", caster);
    quick->Add<CanTargetUnitComponent>();
    quick->Add<CanBeCastedByDeadComponent>();
    Use(quick, caster, target);
    EXPECT_EQ(rec.Applies.size(), 1u);
    auto slow = CastSkill("slow", 1.0f);
    slow->Add<CanBeCastedByDeadComponent>();
    Use(slow, caster, target);
    EXPECT_FALSE(slow->Has<CastingComponent>());
    Seconds(2.0f);
    EXPECT_EQ(rec.Applies.size(), 1u);
}

TEST_F(CastTest, CasterLeavingTheBattleAbandonsTheCast) {
    auto skill = CastSkill("skill", 0.5f);
    Use(skill, caster, target);
    caster->Remove<ActiveComponent>();
    Seconds(1.0f);
    EXPECT_TRUE(rec.Applies.empty());
    EXPECT_TRUE(skill->Has<CastingComponent>()) << "left for the battle's reset";
}

// A skill still being cast is refused before it is paid: a multi-caster, or a use with no caster.
TEST_F(CastTest, SecondCastOfASkillStillBeingCastIsRefusedUnpaid) {
    caster->Add<MultiCasterComponent>();
    auto mana = caster->Add<ManaComponent>();
    mana->CurrentMana = 50.0f;
    mana->MaxMana = 100.0f;
    auto skill = CastSkill("skill", 1.0f);
    skill->Add<ManaCostComponent>()->ManaCost = 10;
    auto other = CastSkill("other", 2.0f);
    Use(skill, caster, target);
    Seconds(0.5f);
    Use(other, caster, target); // a multi-caster may cast two skills at once
    Use(skill, caster, target);
    Use(skill, nullptr, target);
    EXPECT_EQ(rec.Order, (std::vector<std::string>{"mana:caster:-10", "cooldown:skill", "cast:skill",
                                                   "cooldown:other", "cast:other"}));
    EXPECT_EQ(caster->Get<CastingCasterComponent>()->CastingEntity, skill) << "the marker names the first cast";
    Seconds(0.5f);
    ASSERT_EQ(rec.Applies.size(), 1u);
    EXPECT_EQ(rec.Applies[0].Skill, skill->Id());
    Seconds(1.5f);
    EXPECT_EQ(rec.Applies.size(), 2u);
}

TEST_F(CastTest, AreaSkillFixesItsTargetsWhenItsCastStarts) {
    auto skill = CastSkill("area", 1.0f);
    skill->Add<CastTargetDefinitionComponent>();
    skill->Add<CustomAoeComponent>()->TargetFiltersPath = "filters/area";
    auto a = Unit("a"), b = Unit("b");
    SkillsRecorder::answerTargets = true;
    SkillsRecorder::scriptedTargets = {a, b};
    caster->Add<PartyMemberComponent>();
    Use(skill, caster, target);
    EXPECT_EQ(skill->Get<CastTargetDefinitionComponent>()->Targets, (std::vector<EntityPtr>{a, b}));
    ASSERT_EQ(rec.TargetQueries.size(), 1u);
    EXPECT_TRUE(rec.TargetQueries[0].IsCasterRaidMember);
    EXPECT_EQ(rec.TargetQueries[0].Caster, caster);

    // A filter path that names no record is logged and leaves the targets as they were.
    SetUp();
    auto broken = CastSkill("broken", 1.0f);
    broken->Add<CastTargetDefinitionComponent>();
    broken->Add<CustomAoeComponent>()->TargetFiltersPath = "filters/none";
    Platform::ScopedLogCapture log;
    Use(broken, caster, target);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
    EXPECT_TRUE(broken->Get<CastTargetDefinitionComponent>()->Targets.empty());
    EXPECT_TRUE(broken->Has<CastingComponent>()) << "the cast goes on";
}

TEST_F(CastTest, HeroQueueUsesTheLastAskedSkillAfterTheCast) {
    auto hero = PlayerUnit("hero");
    hero->Add<CastQueueComponent>();
    caster = hero;
    auto a = CastSkill("a", 1.0f);
    auto b = Skill("b", hero);
    auto c = Skill("c", hero);
    c->Add<CanTargetUnitComponent>();
    b->Add<CanTargetUnitComponent>();
    Use(a, hero, target);
    Seconds(0.25f);
    Use(b, hero, target);
    Use(c, hero, target);
    EXPECT_TRUE(rec.Restrictions.empty()) << "held uses never reach the gate";
    Seconds(0.75f);
    ASSERT_EQ(rec.Applies.size(), 1u); // a
    Seconds(0.05f - kDt);
    EXPECT_EQ(rec.Applies.size(), 1u);
    Seconds(2 * kDt);
    ASSERT_EQ(rec.Applies.size(), 2u);
    EXPECT_EQ(rec.Applies[1].Skill, c->Id());
    EXPECT_FALSE(hero->Get<CastQueueComponent>()->SkillInQueue);

    // A held skill whose target check fails then is dropped silently.
    Use(a, hero, target);
    Use(b, hero, target);
    target->Add<DeadComponent>();
    Seconds(2.0f);
    EXPECT_EQ(rec.Applies.size(), 3u); // a again, b not
    EXPECT_TRUE(rec.Restrictions.empty());
    EXPECT_FALSE(hero->Get<CastQueueComponent>()->SkillInQueue);
}

TEST_F(CastTest, WithoutQueueOrAsSubSkillTheUseMeetsTheGate) {
    // A boss has no queue: the target check refuses it while it casts, silently.
    auto a = CastSkill("a", 1.0f);
    auto b = Skill("b", caster);
    b->Add<CanTargetUnitComponent>();
    Use(a, caster, target);
    Use(b, caster, target);
    Seconds(1.5f);
    EXPECT_EQ(rec.Applies.size(), 1u);

    // A sub-skill of the hero goes straight to the gate and is refused there, reported.
    SetUp();
    auto hero = PlayerUnit("hero");
    hero->Add<CastQueueComponent>();
    caster = hero;
    auto cast = CastSkill("cast", 1.0f);
    auto sub = Skill("sub", hero);
    sub->Add<CanTargetUnitComponent>();
    sub->Add<SubSkillComponent>();
    Use(cast, hero, target);
    Use(sub, hero, target);
    ASSERT_EQ(rec.Restrictions.size(), 1u);
    EXPECT_EQ(rec.Restrictions[0].RestrictionType, R::CANT_CAST_WHILE_CAST);
    EXPECT_FALSE(hero->Get<CastQueueComponent>()->SkillInQueue);
}

TEST_F(CastTest, HeldSkillIsDroppedWhenTheBattleHasEnded) {
    auto hero = PlayerUnit("hero");
    hero->Add<CastQueueComponent>();
    caster = hero;
    auto a = CastSkill("a", 1.0f);
    auto b = Skill("b", hero);
    b->Add<CanTargetUnitComponent>();
    auto field = OstrumEcs::Ecs::CreateEntity(std::string("BattleField"));
    field->Add<BattleFieldComponent>();
    Use(a, hero, target);
    Use(b, hero, target);
    field->Add<BattleEndedComponent>();
    hero->Remove<CastingCasterComponent>(); // the battle's reset
    EXPECT_FALSE(hero->Get<CastQueueComponent>()->SkillInQueue);
    Seconds(2.0f);
    for (const auto& apply : rec.Applies) EXPECT_NE(apply.Skill, b->Id());
}

// A one-shot clone with a cast time stays until its cast has ended and applied.
TEST_F(CastTest, OneShotCloneWithACastTimeTakesEffect) {
    auto source = Skill("source");
    OstrumEcs::SkillsUtils::UseSkill(caster, target, source, "skills/slow-strike");
    ASSERT_TRUE(caster->Has<CastingCasterComponent>());
    EntityPtr clone = caster->Get<CastingCasterComponent>()->CastingEntity;
    Seconds(0.5f);
    ASSERT_EQ(rec.Applies.size(), 1u);
    EXPECT_EQ(rec.Applies[0].Skill, clone->Id());
    EXPECT_EQ(rec.Applies[0].Sources, (std::vector<EntityPtr>{source, caster}));
    EXPECT_TRUE(clone->IsRegistered());
    Frames(3);
    EXPECT_FALSE(clone->IsRegistered()) << "removed once its cast has ended";
}

} // namespace
} // namespace SkillsTest
