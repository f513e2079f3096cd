// Mana, dead units and battle statistics inside a running battle of the small records.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/battle_field_util.h"
#include "battle/battle_statistics_system.h"
#include "battle/battle_unit_component.h"
#include "battle/end_battle_system.h"
#include "battle/unit_kind_markers.h"
#include "battle/health_components.h"
#include "battle/mana_components.h"
#include "battle/mana_system.h"
#include "battle/unit_state_markers.h"
#include "ecs/engine/time_controller.h"
#include "platform/animation.h"
#include "platform/log.h"
#include "skills/cast_components.h"
#include "skills/cooldown_components.h"
#include "skills/skill_components.h"
#include "skills/skill_events.h"
#include "skills/kinds/summon_utils.h"
#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "buffs/buff_rule_components.h"
#include "buffs/buff_stack_components.h"
#include "skills/unit_skill_components.h"
#include "registry/nodes/battle.h"
#include "tests/battle/battle_flow_fixture.h"
#include "ui/battle/hex_ui.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/unit_frame_view_components.h"

namespace BattleFlowTest {
namespace {

using OstrumEcs::Ecs;

class InBattleTest : public BattleFlowFixture {
protected:
    std::filesystem::path RecordsFolder() const override {
        return std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "battle";
    }
    // Loads the small battle and stops before the countdown's end unless told.
    void Load(bool countDown = true, const std::string& hero = "flow/hero") {
        this->hero = SelectHero(hero);
        Ecs::STUB()->SendEvent(Brevane::LoadSimpleBattleEvent(0, Battle("flow/battle")));
        StepSeconds(0.7f);
        ASSERT_EQ(rec.UILoaded, 1);
        fighter = Brevane::BattleFieldUtil::GetUnitOnField(1, 0);
        // The frames give party members their positions, as the battle HUD does.
        for (const EntityPtr& u : {this->hero, fighter}) {
            const auto c = Brevane::BattleFieldUtil::GetUnitCoord(u);
            auto pos = OstrumEcs::NewComponent<Brevane::UnitUIPositionComponent>();
            pos->x = c->X;
            pos->y = c->Y;
            u->AddComponent(pos);
            EXPECT_EQ(Brevane::BattleFieldUtil::GetUnitOnField(*pos), u); // a frame's position reads as a hex
        }
        if (countDown) {
            StepSeconds(0.9f);
            ASSERT_EQ(rec.CountedDown, 1);
        }
    }
    // A frame in the unit's user-interface group with a hex view on an animator.
    Brevane::HexUI* Frame(const EntityPtr& unit) {
        auto* object = Platform::SceneObject::Create("Frame");
        auto* animator = object->AddBehaviour<Platform::Animator>();
        auto* hex = object->AddBehaviour<Brevane::HexUI>();
        hex->animator = animator;
        auto frame = Ecs::CreateEntity(std::string("frame"));
        frame->AddComponent(unit->Get<Brevane::UIGroupComponent>()->CloneAsChildOf());
        frame->AddComponent(OstrumEcs::NewComponent<Brevane::HexUIComponent>())->HexUI = hex;
        return hex;
    }
    static void Heal(const EntityPtr& unit, float amount) {
        unit->SendEvent(Brevane::HealthChangeEvent({}, amount, false, false));
    }
    static Brevane::BattleStatisticsComponent& Stats() { return Brevane::BattleStatisticsSystem::BattleStats(); }

    EntityPtr hero, fighter;
};

TEST_F(InBattleTest, ManaChangesClampAndTheMaximumResetsToDefault) {
    Load();
    auto& mana = *hero->Get<Brevane::ManaComponent>();
    struct Case {
        float current, max, delta, expected;
    };
    for (const Case& c : std::vector<Case>{{95, 100, 10, 100}, {95, 100, -200, 0}, {10, -5, 3, 0}, {10, 100, NAN, 0}}) {
        mana.CurrentMana = c.current;
        mana.MaxMana = c.max;
        hero->SendEvent(Brevane::ManaChangeEvent(c.delta));
        EXPECT_EQ(mana.CurrentMana, c.expected) << c.current << " " << c.max << " " << c.delta;
    }
    mana = Brevane::ManaComponent(100, 0, 0, 60);
    mana.CurrentMana = 30;
    hero->SendEvent(Brevane::ManaMaxChangeEvent(20, false));
    EXPECT_EQ(mana.MaxMana, 120);
    EXPECT_EQ(mana.CurrentMana, 60);
    mana.MaxMana = 100;
    mana.CurrentMana = 30;
    hero->SendEvent(Brevane::ManaMaxChangeEvent(20, true));
    EXPECT_EQ(mana.DefaultMana, 80);
    EXPECT_EQ(mana.CurrentMana, 80);

    auto skill = Ecs::CreateEntity(std::string("skill"));
    skill->Add<Brevane::ManaCostComponent>()->ManaCost = 30;
    int32_t missing = -1;
    mana.CurrentMana = 25;
    EXPECT_FALSE(Brevane::ManaSystem::HasEnoughMana(*hero, *skill, missing));
    EXPECT_EQ(missing, 5);
    mana.CurrentMana = 30.5f;
    EXPECT_TRUE(Brevane::ManaSystem::HasEnoughMana(*hero, *skill, missing));
    EXPECT_EQ(missing, 0);
    EXPECT_TRUE(Brevane::ManaSystem::HasEnoughMana(*fighter, *skill, missing)); // no mana to pay with
}

TEST_F(InBattleTest, RegenerationTicksInGameTimeFromActivation) {
    Load(false);
    // The hero regenerates 5 every 2 s of game time from its activation during the load.
    auto& mana = *hero->Get<Brevane::ManaComponent>();
    mana.CurrentMana = 0;
    const float start = Platform::Time::GameTime();
    std::vector<float> ticks;
    float last = 0;
    for (int i = 0; i < 64 * 7; ++i) {
        Step();
        if (mana.CurrentMana != last) {
            ticks.push_back(Platform::Time::GameTime() - start);
            last = mana.CurrentMana;
        }
    }
    ASSERT_GE(ticks.size(), 3u);
    EXPECT_EQ(mana.CurrentMana, 5.0f * ticks.size());
    for (size_t i = 1; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i] - ticks[i - 1], 2.0f, 1e-3f);
    // Nothing while the time scale is 0; nothing after death.
    Utils::TimeController::SetTimeScale(10, 0.0f);
    const float held = mana.CurrentMana;
    StepSeconds(3.0f);
    EXPECT_EQ(mana.CurrentMana, held);
    Utils::TimeController::SetTimeScale(10, 1.0f);
    hero->Add<Brevane::DeadComponent>();
    StepSeconds(4.0f);
    EXPECT_LE(mana.CurrentMana, held + 5.0f); // at most the wait that was running
}

// Frames of 0.03 s do not divide an interval of 0.5 s: each tick still falls on the first frame of
// its whole interval, rather than an interval after the frame of the tick before, which would drift
// a hundredth of a second later each time. A changed interval counts from the last tick's due time.
TEST_F(InBattleTest, RegenerationKeepsItsIntervalOnFramesThatDoNotDivideIt) {
    Load(false);
    auto& mana = *hero->Get<Brevane::ManaComponent>();
    mana.MaxMana = 1.0e6f;
    mana.CurrentMana = 0;
    mana.RegenTickRate = 0.5f; // from the running wait's end on
    constexpr float frame = 0.03f;
    std::vector<double> ticks;
    float last = 0;
    auto run = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / frame); ++i) {
            Platform::Engine::Step(frame);
            if (mana.CurrentMana != last) {
                ticks.push_back(Platform::Time::GameTimeAsDouble());
                last = mana.CurrentMana;
            }
        }
    };
    run(11.0f);
    ASSERT_FALSE(hero->Has<Brevane::DeadComponent>());
    ASSERT_GE(ticks.size(), 18u);
    // From the second tick on the waits are all 0.5 s long; the first ended a wait begun earlier.
    for (std::size_t i = 2; i < ticks.size(); ++i) {
        const double late = ticks[i] - ticks[1] - 0.5 * static_cast<double>(i - 1);
        EXPECT_GT(late, -frame - 1e-4) << "tick " << i;
        EXPECT_LT(late, frame + 1e-4) << "tick " << i << " drifted late";
    }
    EXPECT_EQ(mana.CurrentMana, 5.0f * static_cast<float>(ticks.size()));
}

TEST_F(InBattleTest, ADeadFighterIsReplacedByAnActiveEmptyUnitAndLeaves) {
    Load();
    auto skill = Ecs::CreateEntity(std::string("fighter-skill"));
    skill->Add<Brevane::SkillComponent>();
    skill->AddComponent(fighter->Get<Brevane::SkillsGroupComponent>()->CloneAsChildOf());
    const EntityPtr dead = fighter;
    Kill(dead);
    const EntityPtr empty = Brevane::BattleFieldUtil::GetUnitOnField(1, 0);
    ASSERT_TRUE(empty);
    EXPECT_NE(empty, dead);
    EXPECT_TRUE(empty->Has<Brevane::EmptyUnitComponent>());
    EXPECT_TRUE(empty->Has<Brevane::ActiveComponent>());
    EXPECT_TRUE(empty->Has<Brevane::BattleUnitComponent>());
    EXPECT_FALSE(dead->Has<Brevane::ActiveComponent>());
    EXPECT_FALSE(skill->IsRegistered()); // its skills go with it
    Step(2);
    EXPECT_FALSE(dead->IsRegistered());
    EXPECT_TRUE(rec.Ends.empty()); // the hero still stands
}

// The dead fighter's cast is broken and its cooldown stopped before its skills go, in a running
// battle and after its end: no routine of a removed skill runs on.
TEST_F(InBattleTest, ADeadFightersCastsAndCooldownsStopBeforeItsSkillsGo) {
    for (const bool afterTheEnd : {false, true}) {
        if (afterTheEnd) {
            TearDown();
            rec = FlowRecord{};
            SetUp();
        }
        Load();
        auto* casts = scene.controllers->Get<Brevane::CastingControllerComponent>();
        auto* cooldowns = scene.controllers->Get<Brevane::CooldownControllerComponent>();
        auto skill = Ecs::CreateEntity(std::string("fighter-skill"));
        skill->Add<Brevane::SkillComponent>();
        skill->Add<Brevane::CastComponent>()->CastDuration = 5.0f;
        skill->Add<Brevane::CooldownComponent>()->Time = 20.0f;
        skill->AddComponent(fighter->Get<Brevane::SkillsGroupComponent>()->CloneAsChildOf());
        skill->SendEvent(Brevane::StartCooldownEvent(false));
        skill->SendEvent(Brevane::StartCastEvent(fighter, hero));
        ASSERT_TRUE(casts->CastProcesses.IsRunning(skill));
        ASSERT_TRUE(cooldowns->CooldownProcesses.IsRunning(skill));
        if (afterTheEnd) {
            Frame(fighter);
            Kill(hero); // the resurrectable hero stays; the fighter's death ends the battle
        }
        Kill(fighter);
        EXPECT_EQ(rec.Ends.size(), afterTheEnd ? 1u : 0u);
        EXPECT_FALSE(skill->IsRegistered());
        EXPECT_FALSE(skill->Has<Brevane::CastingComponent>()) << "broken before it went";
        EXPECT_EQ(casts->CastProcesses.count(skill), 0u) << afterTheEnd;
        EXPECT_EQ(cooldowns->CooldownProcesses.count(skill), 0u) << afterTheEnd;
    }
}

TEST_F(InBattleTest, ResurrectableAndPersistentUnitsStayDeadOnTheirHex) {
    Load(true, "flow/mortal-hero");
    Platform::ScopedLogCapture log;
    Kill(hero);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "persistent unit died"));
    EXPECT_TRUE(hero->IsRegistered());
    EXPECT_EQ(Brevane::BattleFieldUtil::GetUnitOnField(0, 0), hero);
    Step(2);
    EXPECT_TRUE(hero->IsRegistered());
}

TEST_F(InBattleTest, AfterTheEndADeadUnitShowsAnEmptyHexAndIsRemoved) {
    Load();
    auto* hex = Frame(fighter);
    const EntityPtr dead = fighter;
    Kill(hero); // the resurrectable hero stays; the fighter still holds the party up
    EXPECT_TRUE(rec.Ends.empty());
    Kill(dead); // the last one: a loss, then the hex shows empty and the unit goes
    EXPECT_EQ(rec.Ends, std::vector<bool>{false});
    EXPECT_TRUE(hex->IsEmpty());
    EXPECT_FALSE(dead->Has<Brevane::ActiveComponent>());
    Step(2);
    EXPECT_FALSE(dead->IsRegistered());
    EXPECT_EQ(Stats().DeadUnitsCount, 2);
}

TEST_F(InBattleTest, HealStatisticsAndTheirEdges) {
    Load();
    // A heal in the countdown's own frame after the clock starts (battle-start skills heal then):
    // no time has passed, so 0 per second, never an infinite figure.
    Ecs::STUB()->SendEvent(Brevane::BattleCountedDownEvent{});
    auto* health = fighter->Get<Brevane::HealthComponent>();
    health->CurrentHealth = 90;
    Heal(fighter, 30);
    EXPECT_EQ(Stats().TotalHeal, 30.0f);
    EXPECT_EQ(Stats().Overheal, 20);
    EXPECT_EQ(Stats().HealthPerSecond, 0.0f);
    Heal(fighter, 5.9f);
    EXPECT_EQ(Stats().Overheal, 25);
    fighter->SendEvent(Brevane::HealthChangeEvent({}, -10.0f, false, false));
    EXPECT_EQ(Stats().TotalHeal, 35.9f);
    StepSeconds(1.0f);
    EXPECT_TRUE(std::isfinite(Stats().HealthPerSecond));
    EXPECT_GT(Stats().HealthPerSecond, 0.0f);
}

TEST_F(InBattleTest, CampaignMeanAndABattleEndedAtItsCountdown) {
    Load(false);
    auto& campaign = Brevane::BattleStatisticsSystem::CampaignStats();
    Brevane::BattleStatisticsSystem::Clear(campaign);
    // 100 s at 20 per second, then 50 s with 1000 healing: 150 s at 20 per second.
    campaign.Time = 100;
    campaign.HealthPerSecond = 20;
    Brevane::BattleStatisticsComponent second;
    second.StartTime = 10;
    second.EndTime = 60;
    second.TotalHeal = 1000;
    Brevane::BattleStatisticsSystem::AddToCampaignStats(second);
    EXPECT_EQ(campaign.Time, 150.0f);
    EXPECT_EQ(campaign.HealthPerSecond, 20.0f);
    // A first battle ended at its countdown adds no time: the mean stays a number.
    Brevane::BattleStatisticsSystem::Clear(campaign);
    Brevane::BattleStatisticsComponent instant;
    instant.TotalHeal = 50;
    Brevane::BattleStatisticsSystem::AddToCampaignStats(instant);
    EXPECT_EQ(campaign.HealthPerSecond, 0.0f);
    EXPECT_EQ(campaign.TotalHeal, 50.0f);
}

TEST_F(InBattleTest, ASecondCountdownStopsTheRefreshOfABattleLeftWithoutItsEnd) {
    Load();
    const size_t routines = Platform::Routines::Count();
    Ecs::STUB()->SendEvent(Brevane::BattleCountedDownEvent{});
    EXPECT_EQ(Platform::Routines::Count(), routines); // the old refresh was replaced, not doubled
    Brevane::EndBattleSystem::EndBattle(true);
    auto& stats = Stats();
    const float hps = stats.HealthPerSecond;
    stats.TotalHeal = 1000;
    StepSeconds(1.0f);
    EXPECT_EQ(stats.HealthPerSecond, hps); // nothing refreshes after the end
}


// "Debuffs dispelled" counts only what a dispel stripped off a party member: a curse on the boss,
// one that ran out, ended with a change of stacks that was no dispel, or was cleared with the
// battle's unload was not dispelled by the player.
TEST_F(InBattleTest, OnlyDebuffsDispelledOffPartyMembersCountAsDispelled) {
    Load();
    const auto debuffOn = [](const EntityPtr& owner) {
        auto buff = Ecs::CreateEntity(std::string("debuff"));
        buff->Add<Brevane::BuffComponent>();
        buff->Add<Brevane::NegativeComponent>();
        buff->Add<Brevane::DispelableComponent>();
        buff->Add<Brevane::NoStacksEndBuffComponent>();
        buff->Add<Brevane::StackComponent>()->Count = 1;
        buff->AddComponent(owner->Get<Brevane::BuffGroupComponent>()->CloneAsChildOf());
        return buff;
    };
    const EntityPtr boss = Ecs::FirstNode<Brevane::Nodes::BattleLoadingSystem_BossNode>()->EntityPtr();
    const EntityPtr dispelled = debuffOn(fighter);
    const EntityPtr stripped = debuffOn(hero);
    const EntityPtr onBoss = debuffOn(boss);
    const EntityPtr leftOn = debuffOn(fighter);
    EXPECT_EQ(Stats().TotalDebuffsCount, 3) << "the boss's debuff is not the party's";
    dispelled->SendEvent(Brevane::ChangeStackEvent(-1, true));
    stripped->SendEvent(Brevane::ChangeStackEvent(-1, false));
    onBoss->SendEvent(Brevane::ChangeStackEvent(-1, true));
    EXPECT_EQ(Stats().DispelledDebuffsCount, 1);
    Brevane::EndBattleSystem::EndBattle(true);
    StepSeconds(1.6f);
    EXPECT_FALSE(leftOn->IsRegistered()) << "the unload ended it";
    EXPECT_EQ(Stats().DispelledDebuffsCount, 1);
}

// "Units lost" are the party's own units: a raised unit that falls was made to go.
TEST_F(InBattleTest, ASummonedUnitsDeathIsNoUnitLost) {
    Load();
    const EntityPtr summoned = Brevane::SummonUtils::SummonUnitOnField(fighter, std::nullopt, "flow/fighter");
    ASSERT_TRUE(summoned);
    summoned->AddComponentIfAbsent(OstrumEcs::NewComponent<Brevane::SummonedUnitComponent>());
    summoned->AddComponentIfAbsent(OstrumEcs::NewComponent<Brevane::ActiveComponent>());
    Kill(summoned);
    EXPECT_EQ(Stats().DeadUnitsCount, 0);
    Kill(hero);
    EXPECT_EQ(Stats().DeadUnitsCount, 1);
}

TEST_F(InBattleTest, SummonsNeedAUnitOnTheGridAndAWorkingRecord) {
    Load();
    auto stranger = Ecs::CreateEntity(std::string("stranger"));
    EXPECT_FALSE(Brevane::SummonUtils::SummonUnitOnField(stranger, std::nullopt, "flow/fighter"));
    Platform::ScopedLogCapture log;
    EXPECT_FALSE(Brevane::SummonUtils::SummonUnitOnField(fighter, std::nullopt, "flow/no-such-unit"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "flow/no-such-unit"));
    EXPECT_EQ(Brevane::BattleFieldUtil::GetUnitOnField(1, 0), fighter); // the hex is as it was
    EXPECT_TRUE(fighter->Has<Brevane::ActiveComponent>());
    const EntityPtr summoned = Brevane::SummonUtils::SummonUnitOnField(fighter, std::nullopt, "flow/fighter");
    ASSERT_TRUE(summoned);
    EXPECT_EQ(Brevane::BattleFieldUtil::GetUnitCoord(summoned), (Brevane::Coord{1, 0, 0}));
    EXPECT_FALSE(fighter->Has<Brevane::ActiveComponent>());
    EXPECT_FALSE(summoned->Has<Brevane::ActiveComponent>()); // not active until its summoner says so
}

} // namespace
} // namespace BattleFlowTest
