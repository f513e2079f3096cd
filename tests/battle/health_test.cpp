/*
 * Sends health changes to units built by the fixture and checks the health they end with, whether
 * they die, and what the recorder noted in the shared `rec`. The first group works on clamping,
 * rejected numbers and the pure trigger functions: `PercentagesOf` turns a finished change into
 * percentages before and now, `SelectTriggers` lists the thresholds between them in passing order,
 * and `SkillToFire` decides whether the walk over that list goes on. The second group drives the
 * same path by events, from a lost or gained amount to a skill used on a target. Entries in `rec`
 * pile up until it is replaced, so a step that counts from zero must first assign a new `Record`.
 */
#include <functional>
#include <limits>
#include <tuple>

#include "platform/engine.h"

#include "battle/health_system.h"
#include "battle/health_trigger_component.h"
#include "battle/armor_component.h"
#include "ui/battle/battle_essentials.h"
#include "battle/bonus_components.h"
#include "battle/shield_components.h"
#include "config/entity_cache/entity_cache_system.h"
#include "skills/cast_components.h"
#include "vitals_fixture.h"

namespace BattleTest {
namespace {

using Brevane::HealthChangeEvent;
using Brevane::HealthSystem;
using Brevane::HealthTriggerComponent;
using Brevane::HealthTriggerData;

class HealthTest : public VitalsFixture {};

// The maximum changes first, then health is held between 0 and the new maximum. A heal of 30 at 90
// of 100 therefore makes a real change of 10 and an overheal of 20, while a heal of 50 together
// with 50 more maximum fits entirely and reports no overheal.
TEST_F(HealthTest, ChangesAreClampedAndReportedAsMade) {
    struct Case {
        const char* name;
        float current, max, hp, maxDelta;
        bool living;
        float currentAfter, maxAfter, real;
        bool dead;
        // No value here means that no overheal may be reported at all, which differs from an
        // overheal whose heal part is 0: that one comes from a maximum sinking below current
        // health, as from 100 to 80.
        std::optional<std::pair<float, float>> overheal; // overheal, heal
    } cases[] = {
        {"heal over the top", 90, 100, 30, 0, true, 100, 100, 10, false, std::pair{20.0f, 30.0f}},
        {"killing blow", 10, 100, -25, 0, true, 0, 100, -10, true, std::nullopt},
        {"not living: stays at 0 alive", 10, 100, -25, 0, false, 0, 100, -10, false, std::nullopt},
        {"no maximum: never dies", 0, 0, -5, 0, true, 0, 0, 0, false, std::nullopt},
        {"maximum first", 100, 100, 50, 50, true, 150, 150, 50, false, std::nullopt},
        {"lowered maximum overheals with Heal 0", 100, 100, 0, -20, true, 80, 80, -20, false,
         std::pair{20.0f, 0.0f}},
        {"fractions kept", 50, 100, 2.5f, 0, true, 52.5f, 100, 2.5f, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a fresh record the overheals of earlier cases would still be counted in this
        // one.
        rec = Record{};
        auto unit = Unit(c.current, c.max);
        // Without this component the unit still drops to 0 health but must not receive the dead
        // marker.
        if (!c.living) unit->Remove<Brevane::LivingComponent>();
        // `SendEvent` hands back the event after its handlers ran, so `RealHPDelta` holds what was
        // really applied rather than what was asked.
        auto e = unit->SendEvent(HealthChangeEvent({}, c.hp, c.maxDelta, false, true));
        EXPECT_FLOAT_EQ(Health(unit).CurrentHealth, c.currentAfter);
        EXPECT_FLOAT_EQ(Health(unit).MaxHealth, c.maxAfter);
        EXPECT_FLOAT_EQ(e.RealHPDelta, c.real);
        EXPECT_EQ(unit->Has<Brevane::DeadComponent>(), c.dead);
        if (c.overheal) {
            ASSERT_EQ(rec.Overheals.size(), 1u);
            EXPECT_FLOAT_EQ(rec.Overheals[0].Overheal, c.overheal->first);
            EXPECT_FLOAT_EQ(rec.Overheals[0].Heal, c.overheal->second);
        } else {
            EXPECT_TRUE(rec.Overheals.empty());
        }
    }
}

TEST_F(HealthTest, ADeadUnitIgnoresChanges) {
    auto unit = Unit(10, 100);
    unit->SendEvent(HealthChangeEvent({}, -10, false, true));
    ASSERT_TRUE(unit->Has<Brevane::DeadComponent>());
    // Asks for both more health and a higher maximum, so the checks below show that a dead unit
    // takes neither and that the reported real change is 0.
    auto e = unit->SendEvent(HealthChangeEvent({}, 50, 10, false, true));
    EXPECT_EQ(e.RealHPDelta, 0.0f);
    EXPECT_EQ(Health(unit).CurrentHealth, 0.0f);
    EXPECT_EQ(Health(unit).MaxHealth, 100.0f);
}

// A NaN or an infinity reaching the vitals handlers is dropped, logged, and the unit stays as it was.
TEST_F(HealthTest, NonFiniteChangesAndValuesAreIgnoredAndLogged) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        // A callable lets events of different types share one set of checks on the same prepared
        // unit.
        std::function<void(const EntityPtr&)> send;
    };
    const std::vector<Case> cases = {
        {"health delta", [&](const EntityPtr& u) { u->SendEvent(HealthChangeEvent({}, nan, 0, false, false)); }},
        {"maximum delta", [&](const EntityPtr& u) { u->SendEvent(HealthChangeEvent({}, 0, inf, false, false)); }},
        {"health bonus", [&](const EntityPtr& u) { u->SendEvent(Brevane::ChangeHealthBonusEvent({}, nan, 0)); }},
        {"health bonus factor",
         [&](const EntityPtr& u) { u->SendEvent(Brevane::ChangeHealthBonusEvent({}, 0, -inf)); }},
        {"armor change", [&](const EntityPtr& u) { u->SendEvent(Brevane::ChangeArmorEvent({}, nan)); }},
        {"shield decrease", [&](const EntityPtr& u) { u->SendEvent(Brevane::DecreaseShieldEvent(inf)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto unit = Unit(50, 100);
        // The unit gets a bonus, armor and a shield with known values, so that a bad number let
        // through by any of the handlers would show in one of the checks below.
        auto bonus = unit->Add<Brevane::HealthBonusComponent>();
        bonus->HealthBaseBonusFactor = 1;
        bonus->HealthBonusFactor = 1;
        unit->Add<Brevane::ArmorComponent>()->ArmorPercent = 50;
        unit->Add<Brevane::ShieldComponent>();
        auto source = OstrumEcs::Ecs::CreateEntity(std::string("shield"));
        // The shield amount is tied to a source entity; this single increase is what makes the
        // expected total 4.
        unit->SendEvent(Brevane::IncreaseShieldEvent(4, source));
        // Capturing starts after the setup, so the one expected error can only come from the event
        // under test.
        Platform::ScopedLogCapture log;
        c.send(unit);
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
        EXPECT_EQ(Health(unit).CurrentHealth, 50);
        EXPECT_EQ(Health(unit).MaxHealth, 100);
        EXPECT_EQ(bonus->HealthBonus, 0);
        EXPECT_EQ(bonus->HealthBonusFactor, 1);
        EXPECT_EQ(unit->Get<Brevane::ArmorComponent>()->ArmorPercent, 50);
        EXPECT_EQ(unit->Get<Brevane::ShieldComponent>()->TotalShield, 4);
    }
    // A NaN armor value is no immunity: the hit passes unreduced.
    auto unit = Unit(50, 100);
    // The value is written straight into the component, bypassing the change event that would
    // refuse it, so the damage calculation itself has to cope with it: 50 less the full 10 leaves
    // 40.
    unit->Add<Brevane::ArmorComponent>()->ArmorPercent = nan;
    Platform::ScopedLogCapture log;
    Hit(unit, {{Brevane::DamageType::FIRE, 10}});
    EXPECT_EQ(Health(unit).CurrentHealth, 40);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
}

TEST_F(HealthTest, HandlersBeforeTheHealthSystemSeeOnlyTheRequest) {
    // The recorder reads at priority 100, after the health system: it sees the real change too.
    auto unit = Unit(95, 100);
    unit->SendEvent(HealthChangeEvent({}, 20, false, true));
    ASSERT_EQ(rec.HealthChanges.size(), 1u);
    // The request stays in the event beside the result: 95 plus 20 is cut at 100, so the real
    // change is 5 while the asked amount still reads 20.
    EXPECT_EQ(rec.HealthChanges[0].HPDelta, 20.0f);
    EXPECT_EQ(rec.HealthChanges[0].RealHPDelta, 5.0f);
}

// Thresholds crossed by a change: selection by range and direction, then the walk's stop rule.
TEST_F(HealthTest, TriggerThresholdsAreMetInTheOrderHealthPassedThem) {
    // Percentages are compared rounded up, so 56 to 55.5 crosses nothing because both give 56.
    // Once the rounded values differ, both ends of the range count: leaving exactly 50 for 40
    // includes 50, and falling to 0 includes a threshold at 0.
    struct Case {
        const char* name;
        std::vector<int32_t> keys;
        // The state before is worked out backwards from these: health 40 with a real change of -40
        // was 80, and 150 of 150 with both raised by 50 was 100 of 100, which is full before and
        // after and so crosses nothing.
        float current, max, real, maxDelta; // state after the change
        std::vector<int32_t> usedOneOff;    // one-off triggers already used
        std::vector<int32_t> fired;
    } cases[] = {
        {"falling 80 to 40", {75, 50}, 40, 100, -40, 0, {}, {75, 50}},
        {"rising 40 to 80", {75, 50}, 80, 100, 40, 0, {}, {50, 75}},
        {"leaving exactly 50 fires 50 again", {75, 50}, 40, 100, -10, 0, {}, {50}},
        {"a used one-off ends the walk", {75, 50}, 40, 100, -40, 0, {75}, {}},
        {"used one-off further down: stops there", {75, 50}, 40, 100, -40, 0, {50}, {75}},
        {"56 to 55.5: same ceiling", {56}, 55.5f, 100, -0.5f, 0, {}, {}},
        {"55.8 to 55.2", {56, 55}, 55.2f, 100, -0.6f, 0, {}, {}},
        {"maximum and health raised together", {75, 100}, 150, 150, 50, 50, {}, {}},
        {"down to zero", {50, 0}, 0, 100, -60, 0, {}, {50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HealthTriggerComponent triggers;
        for (int32_t k : c.keys) {
            HealthTriggerData t;
            // Each threshold has a skill for both directions, so in these cases only a spent
            // one-off can stop the walk.
            t.HealthDownSkillPath = "skills/down-" + std::to_string(k);
            t.HealthUpSkillPath = "skills/up-" + std::to_string(k);
            triggers.HealthTriggers[k] = t;
        }
        for (int32_t k : c.usedOneOff) {
            triggers.HealthTriggers[k].IsOneOff = true;
            triggers.HealthTriggers[k].IsUsed = true;
        }
        const auto p = HealthSystem::PercentagesOf(c.current, c.max, c.real, c.maxDelta);
        ASSERT_TRUE(p.has_value());
        std::vector<int32_t> fired;
        // Repeats the system's walk by hand, without using skills or marking triggers as used. The
        // direction is rising when the percentage before is below the one now.
        for (const auto& crossing : HealthSystem::SelectTriggers(triggers, *p)) {
            // A threshold with no skill to give ends the walk instead of being skipped. Falling
            // from 80 to 40 with 75 spent, 50 does not fire although it was crossed.
            if (!HealthSystem::SkillToFire(*crossing.Trigger, p->Before < p->Now)) break;
            fired.push_back(crossing.Percent);
        }
        EXPECT_EQ(fired, c.fired);
    }
}

TEST_F(HealthTest, ATriggerWithoutSkillForTheDirectionEndsTheWalk) {
    HealthTriggerComponent triggers;
    triggers.HealthTriggers[75].HealthUpSkillPath = "skills/up-75"; // nothing when falling
    triggers.HealthTriggers[50].HealthDownSkillPath = "skills/down-50";
    const auto p = HealthSystem::PercentagesOf(40, 100, -40, 0);
    ASSERT_TRUE(p);
    const auto selected = HealthSystem::SelectTriggers(triggers, *p);
    // Selection goes by range alone, so 75 is listed although it has nothing for a fall; it is
    // `SkillToFire` that returns null for it and would keep the walk from reaching 50.
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0].Percent, 75);
    EXPECT_EQ(HealthSystem::SkillToFire(*selected[0].Trigger, false), nullptr);
}

// With a maximum of 0 before or after the change the percentages would be NaN or infinite.
TEST_F(HealthTest, NoTriggerPercentagesAgainstAZeroMaximum) {
    // The earlier maximum is the current one less its change, here 50 - 50 = 0, so there is
    // nothing to divide by even though the present state is valid.
    EXPECT_FALSE(HealthSystem::PercentagesOf(50, 50, 50, 50)) << "maximum was 0 before";
    EXPECT_FALSE(HealthSystem::PercentagesOf(0, 0, 0, 0)) << "maximum is 0";
    EXPECT_FALSE(HealthSystem::PercentagesOf(0, 0, 0, -100)) << "maximum dropped to 0";
    // A change of nothing still yields percentages, 50 before and 50 now; only a zero maximum
    // withholds them.
    EXPECT_TRUE(HealthSystem::PercentagesOf(50, 100, 0, 0));
}

} // namespace
} // namespace BattleTest

namespace BattleTest {
namespace {

// Triggers fired on a unit made by hand (the trigger table is keyed by percentage), their skills
// coming from records through the entity cache.
class HealthTriggerTest : public VitalsFixture {
protected:
    // Each tuple holds the threshold, the skill for falling, the skill for rising, whether it is
    // one-off, and the delay in seconds. The boss starts at 80 of 100, so a first drop to 40
    // passes 75 and then 50. A repeated threshold would overwrite the earlier entry.
    EntityPtr Boss(std::vector<std::tuple<int32_t, std::string, std::string, bool, float>> triggers) {
        auto boss = Unit(80, 100, "boss");
        auto component = OstrumEcs::NewComponent<HealthTriggerComponent>();
        for (auto& [percent, down, up, oneOff, delay] : triggers)
            component->HealthTriggers[percent] = HealthTriggerData(down, up, oneOff, false, delay);
        boss->AddComponent(component);
        return boss;
    }
    // Sends the difference as an event rather than writing the field, since triggers react to the
    // change. The target value is therefore still subject to clamping, and a dead unit stays as it
    // is.
    static void SetHealth(const EntityPtr& unit, float to) {
        unit->SendEvent(HealthChangeEvent({}, to - Health(unit).CurrentHealth, false, true));
    }
    std::vector<std::string> UsedSkills() const {
        std::vector<std::string> out;
        for (const auto& use : rec.SkillUses)
            out.push_back(use.Path);
        return out;
    }
};

TEST_F(HealthTriggerTest, CrossingsUseTheirSkillsOnTheTargetTheSkillChooses) {
    auto target = Unit(100, 100, "target");
    // The recorder answers target queries with this static value, so it has to be set before the
    // crossing that asks for a target.
    VitalsRecorder::scriptedTarget = target;
    auto boss = Boss({{75, "skills/rage-down", "skills/calm-up", true, 0}, {50, "skills/enrage-down", "", false, 0}});
    SetHealth(boss, 40);
    EXPECT_EQ(UsedSkills(), (std::vector<std::string>{"skills/rage-down", "skills/enrage-down"}));
    ASSERT_EQ(rec.TargetQueries.size(), 2u);
    EXPECT_FALSE(rec.TargetQueries[0].IsCasterRaidMember);
    EXPECT_EQ(rec.TargetQueries[0].Caster, boss);
    for (const auto& use : rec.SkillUses) {
        EXPECT_EQ(use.Caster, boss);
        EXPECT_EQ(use.Target, target);
    }
    // Using a one-off marks it in the component itself, and the steps below depend on that mark
    // lasting across later changes.
    EXPECT_TRUE(boss->Get<HealthTriggerComponent>()->HealthTriggers[75].IsUsed);

    rec = Record{};
    SetHealth(boss, 80); // up through 50 (no up skill: the walk ends there) and 75
    EXPECT_TRUE(UsedSkills().empty());

    rec = Record{};
    boss->Get<HealthTriggerComponent>()->HealthTriggers[50].HealthUpSkillPath = "skills/calm-up";
    SetHealth(boss, 40);
    EXPECT_TRUE(UsedSkills().empty()) << "falling, the spent one-off at 75 ends the walk before 50";
    // Rising from 40 to 80 fires 50 and stops at the spent 75; falling to 45 meets 75 first and
    // fires nothing; rising to 55 passes 50 alone and fires it again. That gives two uses in all.
    SetHealth(boss, 80);
    SetHealth(boss, 45);
    SetHealth(boss, 55);
    EXPECT_EQ(UsedSkills(), (std::vector<std::string>{"skills/calm-up", "skills/calm-up"}))
        << "rising, 50 fires every time, then the spent 75 stops the walk";
    EXPECT_NE(rec.SkillUses[0].Skill, rec.SkillUses[1].Skill) << "a skill of its own for every use";
}

// Each use gets a skill of its own, which is removed once used, also after a delay.
TEST_F(HealthTriggerTest, TriggerSkillsAreReleasedAfterTheirUse) {
    auto boss = Boss({{75, "skills/rage-down", "", false, 0}, {50, "skills/enrage-down", "", false, 1.0f}});
    // The cache's storage is made before the entities are counted, so that creating it during the
    // first use cannot look like a skill left behind.
    OstrumEcs::EntityCacheSystem::GetStorageOrCreateNew();
    const std::size_t before = OstrumEcs::Ecs::EntitiesCount();
    // Falling from 80 to 60 crosses only the undelayed threshold at 75; the later drop to 40
    // crosses only the delayed one at 50.
    SetHealth(boss, 60);
    ASSERT_EQ(rec.SkillUses.size(), 1u);
    EXPECT_EQ(OstrumEcs::Ecs::FindEntity(rec.SkillUses[0].Skill), nullptr);
    EXPECT_EQ(OstrumEcs::Ecs::EntitiesCount(), before);

    SetHealth(boss, 40);
    EXPECT_EQ(OstrumEcs::Ecs::EntitiesCount(), before + 1) << "the delayed skill waits for its use";
    // 70 frames of 1/64 s are about 1.09 s, a few frames more than the delay of one second.
    Platform::Engine::StepFrames(70, 1.0f / 64);
    ASSERT_EQ(rec.SkillUses.size(), 2u);
    EXPECT_EQ(OstrumEcs::Ecs::FindEntity(rec.SkillUses[1].Skill), nullptr);
    EXPECT_EQ(OstrumEcs::Ecs::EntitiesCount(), before);
}

// A trigger skill with a cast time stays while it casts, takes effect at the cast's end and goes.
TEST_F(HealthTriggerTest, ATriggerSkillWithACastTimeTakesEffectAndGoesAfterItsCast) {
    Brevane::BuildBattleEssentials();
    auto target = Unit(100, 100, "target");
    VitalsRecorder::scriptedTarget = target;
    auto boss = Boss({{50, "skills/slow-strike-down", "", false, 0}});
    boss->Add<Brevane::ActiveComponent>(); // in the battle, or its cast is abandoned
    SetHealth(boss, 40);
    // The use is recorded when the cast begins, with no frame stepped yet; the hit arrives only
    // when the cast completes.
    ASSERT_EQ(rec.SkillUses.size(), 1u);
    // Holding the entity here allows asking later whether it is still registered, after it has
    // been removed.
    const EntityPtr skill = OstrumEcs::Ecs::FindEntity(rec.SkillUses[0].Skill);
    ASSERT_TRUE(skill) << "kept while it casts";
    EXPECT_TRUE(boss->Has<Brevane::CastingCasterComponent>());
    Platform::Engine::StepFrames(33, 1.0f / 64);
    ASSERT_EQ(rec.Hits.size(), 1u);
    EXPECT_EQ(rec.Hits[0].Unit, target->Id());
    EXPECT_FALSE(boss->Has<Brevane::CastingCasterComponent>());
    // The skill's removal may come slightly after the effect, so a few more frames pass before it
    // is checked.
    Platform::Engine::StepFrames(3, 1.0f / 64);
    EXPECT_FALSE(skill->IsRegistered());
}

TEST_F(HealthTriggerTest, ADelayedUseWaitsInGameTimeAndKeepsTheTargetChosenAtTheCrossing) {
    auto first = Unit(100, 100, "first target");
    auto later = Unit(100, 100, "later target");
    VitalsRecorder::scriptedTarget = first;
    auto boss = Boss({{50, "skills/rage-down", "", false, 2.0f}});
    const float crossedAt = Platform::Time::GameTime();
    SetHealth(boss, 40);
    EXPECT_TRUE(rec.SkillUses.empty());
    // Changing the answer while the use is waiting shows which moment counts: the expected target
    // is still the one given at the crossing.
    VitalsRecorder::scriptedTarget = later;
    Platform::Engine::StepFrames(64, 1.0f / 64);
    EXPECT_TRUE(rec.SkillUses.empty()) << "one second in";
    // Together with the 64 frames above this makes 130 frames, about 2.03 s, just past the delay
    // of 2 s. The check on the time allows two frames of difference.
    Platform::Engine::StepFrames(66, 1.0f / 64);
    ASSERT_EQ(rec.SkillUses.size(), 1u);
    EXPECT_EQ(rec.SkillUses[0].Target, first);
    EXPECT_NEAR(rec.SkillUses[0].GameTime - crossedAt, 2.0f, 2.0f / 64);
}

TEST_F(HealthTriggerTest, AMissingSkillRecordIsReportedAndTheChangeStands) {
    auto boss = Boss({{75, "skills/no-such-skill", "", true, 0}, {50, "skills/rage-down", "", false, 0}});
    Platform::ScopedLogCapture logged;
    SetHealth(boss, 40);
    EXPECT_EQ(Health(boss).CurrentHealth, 40.0f);
    EXPECT_EQ(logged.Count(Platform::LogLevel::Error), 1);
    // A record that cannot be loaded does not spend the one-off, and unlike a threshold with no
    // skill path it does not end the walk: 50 still fires afterwards.
    EXPECT_FALSE(boss->Get<HealthTriggerComponent>()->HealthTriggers[75].IsUsed);
    EXPECT_EQ(UsedSkills(), (std::vector<std::string>{"skills/rage-down"}));
}

TEST_F(HealthTriggerTest, ADeadUnitsTriggersStayQuietButTheKillingHitStillFires) {
    auto boss = Boss({{50, "skills/rage-down", "skills/calm-up", false, 0}});
    SetHealth(boss, 0);
    ASSERT_TRUE(boss->Has<Brevane::DeadComponent>());
    EXPECT_EQ(UsedSkills(), (std::vector<std::string>{"skills/rage-down"})) << "the killing hit crossed 50";

    // Taken off the field with health left: a bonus change the health system ignores crosses nothing.
    rec = Record{};
    auto fallen = Boss({{50, "skills/rage-down", "skills/calm-up", false, 0}});
    SetHealth(fallen, 40);
    // Drops the use caused by the fall to 40, which happened while the unit was still alive.
    rec = Record{};
    // Marking the unit dead by hand leaves its health at 40, so a crossing wrongly worked out from
    // the events below would show.
    fallen->Add<Brevane::DeadComponent>();
    // The maximum stays 100, but taking the ignored 50 off it would give an earlier state of 40 of
    // 50, or 80 percent, and a false fall through 50 to 40 percent. The next event, if applied,
    // would rise from 40 to 70 and cross 50 upwards.
    fallen->SendEvent(HealthChangeEvent({}, 0, 50, false, false));
    fallen->SendEvent(HealthChangeEvent({}, 30, 0, false, false));
    EXPECT_TRUE(UsedSkills().empty());
    EXPECT_EQ(Health(fallen).CurrentHealth, 40.0f);
}

TEST_F(HealthTriggerTest, AUnitWhoseMaximumWasZeroCrossesNothing) {
    auto boss = Boss({{50, "skills/rage-down", "skills/calm-up", false, 0}});
    // Written directly so that reaching the zero state sends no change of its own.
    Health(boss).MaxHealth = 0;
    Health(boss).CurrentHealth = 0;
    boss->SendEvent(HealthChangeEvent({}, 100, 100, false, false)); // maximum from 0 to 100
    EXPECT_EQ(Health(boss).CurrentHealth, 100.0f);
    boss->SendEvent(HealthChangeEvent({}, -100, -100, false, false)); // and back to 0
    // Covers both events at once: the first had a zero maximum before it, the second has one after
    // it, so neither yields percentages to compare with 50.
    EXPECT_TRUE(rec.SkillUses.empty());
}

} // namespace
} // namespace BattleTest
