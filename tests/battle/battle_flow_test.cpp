// Battle loading, start, end and unload on the small records of tests/config-fixtures/battle/flow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/berserk_count.h"
#include "ai/boss_components.h"
#include "battle/battle_field_util.h"
#include "battle/battle_loading_system.h"
#include "battle/battle_unit_component.h"
#include "battle/end_battle_system.h"
#include "battle/health_components.h"
#include "battle/mana_components.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "buffs/buff_timers_controller.h"
#include "buffs/buffs_utils.h"
#include "ai/ai_components.h"
#include "ecs/engine/time_controller.h"
#include "items/reward_markers.h"
#include "meta/campaign_components.h"
#include "meta/campaign_hero_component.h"
#include "meta/campaign_markers.h"
#include "meta/campaign_run_markers.h"
#include "meta/level_components.h"
#include "platform/log.h"
#include "registry/nodes/ai.h"
#include "skills/cast_components.h"
#include "skills/channeling_components.h"
#include "skills/cooldown_components.h"
#include "tests/battle/battle_flow_fixture.h"
#include "meta/tutorial_events.h"
#include "interfaces/overlays/error_ui.h"
#include "items/group_components.h"
#include "meta/perk_components.h"
#include "skills/skill_components.h"
#include "skills/skill_events.h"
#include "skills/skills_utils.h"
#include "registry/nodes/battle.h"

namespace BattleFlowTest {
namespace {

using Brevane::ScreenTypes;
using OstrumEcs::Ecs;

// Shared ground for the tests below. A test selects a hero, sends a load event through the stub
// entity, steps frames of 1/64 s and then reads what the recorder wrote into rec. The helpers look
// entities up anew on each call, so their answers follow the present state of the battle.
class FlowTest : public BattleFlowFixture {
protected:
    // SetUp calls this through the virtual function while it starts the configuration service, so
    // every record path in these tests, such as "flow/battle", is looked up in the small fixture
    // folder.
    std::filesystem::path RecordsFolder() const override {
        return std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "battle";
    }

    // Loads a battle of the kind and steps until the countdown has ended.
    void LoadAndStart(const std::string& kind, const std::string& battle = "flow/battle") {
        // A kind other than "simple" or "tutorial" falls through to the campaign branch, so a
        // misspelt kind loads a campaign battle and reports nothing.
        const auto config = Battle(battle);
        if (kind == "simple") Ecs::STUB()->SendEvent(Brevane::LoadSimpleBattleEvent(0, config));
        else if (kind == "tutorial")
            Ecs::STUB()->SendEvent(Brevane::LoadTutorialBattleEvent(0, config, {}));
        else {
            // The campaign entity has to exist before the event goes out, since the event carries
            // only a level and a battle. Its level component and the event both say 1; keep the
            // two in step.
            MakeCampaign();
            Ecs::STUB()->SendEvent(Brevane::LoadCampaignBattleEvent(1, config));
        }
        // StepSeconds rounds to whole frames: 0.7 s gives 45 frames (about 0.703 s) for the
        // loader, and the 0.9 s below gives 58 (about 0.906 s) for the countdown. Splitting the
        // wait tells a slow load from a slow countdown.
        StepSeconds(0.7f);
        // A failed ASSERT leaves only this helper, and the calling test runs on. The exact count
        // of 1 also means that rec must be fresh, so a second call within one test needs rec
        // cleared first.
        ASSERT_EQ(rec.UILoaded, 1);
        StepSeconds(0.9f);
        ASSERT_EQ(rec.CountedDown, 1);
    }
    // A campaign at level 1 whose boss levels are 1, 2, 4.
    EntityPtr MakeCampaign() {
        auto c = Ecs::CreateEntity(std::string("Campaign"));
        c->Add<Brevane::CampaignLevelsPoolComponent>();
        c->Add<Brevane::LevelComponent>(1);
        c->Add<Brevane::CampaignSelectedLevelComponent>();
        c->Add<Brevane::CurrentLocationComponent>();
        c->AddComponent(OstrumEcs::NewComponent<Brevane::CampaignBossLevelsComponent>())->BossLevels = {1, 2, 4};
        c->Add<Brevane::CampaignDifficultyComponent>();
        c->Add<Brevane::CampaignModsComponent>();
        return c;
    }
    // Gives null when no boss is there, which the configuration error test relies on. Kill
    // dereferences what it is given, so pass it this result only once a battle has loaded.
    static EntityPtr Boss() {
        const auto node = Ecs::FirstNode<Brevane::Nodes::BattleLoadingSystem_BossNode>();
        return node ? node->EntityPtr() : nullptr;
    }
    static EntityPtr Field() { return Brevane::BattleFieldUtil::GetBattleFieldEntity(); }
    // Counts every entity that matches the end system's active unit node, so the hero and the boss
    // are included along with the placed units.
    static size_t ActiveUnits() { return Ecs::NodesOf<Brevane::Nodes::EndBattleSystem_ActiveUnitNode>().size(); }
};

// The time scale is zero before the load starts, so a loader step that waited in game time would
// hang and the loop would run out after 64 frames, one real second.
TEST_F(FlowTest, LoaderStepsGoByRealTimeAlsoAtTimeScaleZero) {
    SelectHero("flow/hero");
    Utils::TimeController::SetTimeScale(10, 0.0f);
    Ecs::STUB()->SendEvent(Brevane::LoadSimpleBattleEvent(0, Battle("flow/battle")));
    // The first target is read straight after the event, before a frame has run. Later ones are
    // noted only when they change, once per frame, so two changes within one frame would show as a
    // missing entry in the list.
    std::vector<int32_t> targets{loader->CurrentMaxPercent()};
    std::vector<float> times{Platform::Time::RealTime()};
    for (int i = 0; i < 64 && rec.UILoaded == 0; ++i) {
        Step();
        if (loader->CurrentMaxPercent() != targets.back()) {
            targets.push_back(loader->CurrentMaxPercent());
            times.push_back(Platform::Time::RealTime());
        }
    }
    EXPECT_EQ(targets, (std::vector<int32_t>{0, 10, 15, 25, 60, 100}));
    // Times are seen in whole frames: a gap of 6 frames is 0.09375 s and fails, 7 frames are
    // 0.109375 s and pass. The small allowance covers float rounding.
    for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 0.1f - 1e-4f);
    EXPECT_EQ(rec.UILoaded, 1);
    // The clock of game time has not moved at all, so the waits above cannot have been measured by
    // it.
    EXPECT_EQ(Platform::Time::GameTime(), 0.0f);
}

// Stops once the battle screen has loaded, because placement is complete by then and the countdown
// plays no part in it.
TEST_F(FlowTest, PlacementUsesCoordsInOrderAndFixedUnitsOnlyOnFreeHexes) {
    const EntityPtr hero = SelectHero("flow/hero");
    Ecs::STUB()->SendEvent(Brevane::LoadSimpleBattleEvent(0, Battle("flow/battle-empty-path")));
    StepSeconds(0.7f);
    ASSERT_EQ(rec.UILoaded, 1);
    // The empty path leaves hex 0:0 empty and uses it up; the fighter takes 1:0, so the fixed
    // unit of 1:0 is not made; the hero takes 2:0; the fixed unit of 1:1 is made.
    EXPECT_EQ(Brevane::BattleFieldUtil::GetUnitOnField(0, 0), nullptr);
    const EntityPtr fighter = Brevane::BattleFieldUtil::GetUnitOnField(1, 0);
    ASSERT_TRUE(fighter);
    EXPECT_EQ(fighter->ConfigPath, "flow/fighter");
    // Compares the entity itself, so the selected hero must stand on the field in person and not
    // as a new unit made from the same record.
    EXPECT_EQ(Brevane::BattleFieldUtil::GetUnitOnField(2, 0), hero);
    ASSERT_TRUE(Brevane::BattleFieldUtil::GetUnitOnField(1, 1));
    EXPECT_TRUE(Brevane::BattleFieldUtil::GetUnitOnField(1, 1)->Has<Brevane::EmptyUnitComponent>());
    EXPECT_EQ(Brevane::BattleFieldUtil::GetUnitOnField(9, 9), nullptr); // off the grid: none
    EXPECT_TRUE(hero->Has<Brevane::CampaignHeroComponent>());
    for (const EntityPtr& u : {hero, fighter}) {
        EXPECT_TRUE(u->Has<Brevane::ActiveComponent>());
        EXPECT_TRUE(u->Has<Brevane::BattleUnitComponent>());
    }
    // Had the fixed unit of 1:0 been made as well, the count would be 5, even if that unit had
    // been left without a hex.
    EXPECT_EQ(ActiveUnits(), 4u); // hero, fighter, fixed empty unit, boss
}

// A configuration error stops the load: logged with the record's key, what it made is removed,
// the loader hides, and a later battle loads.
TEST_F(FlowTest, ConfigurationErrorsAreCheckedFirstAndUndone) {
    // The hero and the battlefield are made before the first entity count. If the first failing
    // load had to create the battlefield, the count after it would be higher by what lives on, and
    // the comparison would fail for the wrong reason.
    const EntityPtr hero = SelectHero("flow/hero");
    Brevane::BattleLoadingSystem::GetOrCreateBattleFieldNode(); // the battlefield lives on
    auto* errorRoot = Platform::SceneObject::Create("Errors");
    auto* errors = errorRoot->AddBehaviour<Ostrum::Quarn::ErrorUI>();
    errors->objectToToggle = Platform::SceneObject::Create("Dialog", errorRoot);
    Brevane::Injection::ERROR_UI = errors;
    struct Case {
        const char* battle;
        const char* reason;
    };
    // Each record is paired with a piece of the message it must log. All cases run in one fixture,
    // so every load also starts from what the failed one before it left behind.
    for (const Case& c : std::vector<Case>{{"flow/battle-too-many", "4 units for 3 hexes"},
                                           {"flow/battle-off-field", "off the field"},
                                           {"flow/battle-two-players", "\"player\" is listed twice"},
                                           {"flow/battle-missing-unit", "flow/no-such-unit"},
                                           {"flow/battle-armed-missing-unit", "flow/no-such-unit"},
                                           {"flow/battle-armed-no-player", "the player's own"},
                                           {"flow/battle-no-field", "no field setting"}}) {
        const size_t entitiesBefore = Ecs::EntitiesCount();
        // The capture lives for one pass only. Two cases expect the same text,
        // "flow/no-such-unit", so with a shared capture the message of the first would satisfy the
        // second.
        Platform::ScopedLogCapture log;
        Ecs::STUB()->SendEvent(Brevane::LoadSimpleBattleEvent(0, Battle(c.battle)));
        // A sound battle finishes loading in this time, so a UILoaded of 0 afterwards means that
        // the load was stopped and not that it is still under way.
        StepSeconds(0.7f);
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, c.reason)) << c.battle;
        EXPECT_EQ(rec.UILoaded, 0) << c.battle;
        EXPECT_FALSE(loader->IsShown()) << c.battle;
        EXPECT_FALSE(Boss()) << c.battle;
        // Everything the load made is gone with what it owns (skills, auto-attacks), and the
        // field holds none of it.
        EXPECT_EQ(Ecs::EntitiesCount(), entitiesBefore) << c.battle;
        // An empty hex passes. The grid holds shared pointers, so a deleted unit left on it would
        // still be readable here and would show itself as no longer registered.
        if (const auto* field = Brevane::BattleFieldUtil::GetBattleField(); field && field->Units)
            for (const auto& column : field->Units->Grid())
                for (const EntityPtr& unit : column) EXPECT_TRUE(!unit || unit->IsRegistered()) << c.battle;
        EXPECT_TRUE(hero->IsRegistered());
        EXPECT_TRUE(errors->IsOpen()) << c.battle;
        EXPECT_EQ(errors->MessageKey(), Brevane::BattleLoadingSystem::LOAD_ERROR_KEY);
        // Closed so that an open dialog in the next pass can come only from the next error.
        errors->Close();
    }
    hero->Remove<Brevane::SelectedComponent>();
    {
        Platform::ScopedLogCapture log;
        Ecs::STUB()->SendEvent(Brevane::LoadSimpleBattleEvent(0, Battle("flow/battle")));
        StepSeconds(0.7f);
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "no hero is selected"));
    }
    hero->Add<Brevane::SelectedComponent>();
    // With the hero selected again the same battle loads, which shows that none of the failures
    // left the loading system believing that a load is still running. UILoaded goes from 0 to 1
    // here for the first time.
    Ecs::STUB()->SendEvent(Brevane::LoadSimpleBattleEvent(0, Battle("flow/battle")));
    StepSeconds(0.7f);
    EXPECT_EQ(rec.UILoaded, 1);
}

TEST_F(FlowTest, ASecondStartWhileLoadingIsRefusedBeforeClearing) {
    SelectHero("flow/hero");
    // No frame is stepped between the two events, so the first load is surely unfinished when the
    // second arrives. The levels differ, 3 against 0, so that the battlefield's level tells which
    // event left its mark.
    Ecs::STUB()->SendEvent(Brevane::LoadSimpleBattleEvent(3, Battle("flow/battle")));
    Platform::ScopedLogCapture log;
    Ecs::STUB()->SendEvent(Brevane::LoadTutorialBattleEvent(0, Battle("flow/battle"), {}));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "while a battle is loading"));
    EXPECT_EQ(Field()->Get<Brevane::LevelComponent>()->Level, 3); // the first battle's markers stay
    StepSeconds(0.7f);
    // A second load that had slipped through would show as a second boss.
    EXPECT_EQ(Ecs::NodesOf<Brevane::Nodes::BattleLoadingSystem_BossNode>().size(), 1u);
    EXPECT_EQ(rec.UILoaded, 1);
}

TEST_F(FlowTest, BossLevelAndBerserkCounterPerKind) {
    SelectHero("flow/hero");
    LoadAndStart("campaign");
    // Campaign level 1 of boss levels 1, 2, 4: boss level 2 reads 10 % of [2, 3, 10]; 10 % of 200.
    const auto* berserk = Field()->Get<Brevane::BerserkCountComponent>();
    ASSERT_TRUE(berserk);
    // The numbers fit lists read from zero: place 1 of {1, 2, 4} is boss level 2, place 2 of [2,
    // 3, 10] is 10, and 10 % of 200 is 20. Changing the level or the list in MakeCampaign changes
    // this value.
    EXPECT_FLOAT_EQ(berserk->OverhealToStack, 20.0f);
}

TEST_F(FlowTest, AddedUnitTakesTheHexAndTheOldOneLeavesWithItsBuffsSkillsAndTimers) {
    const EntityPtr hero = SelectHero("flow/hero");
    LoadAndStart("simple", "flow/battle-armed");
    const EntityPtr old = Brevane::BattleFieldUtil::GetUnitOnField(1, 0);
    ASSERT_TRUE(old);
    ASSERT_EQ(old->ConfigPath, "flow/armed-fighter");
    // The old unit's skills (its auto-attack among them) with a cooldown running, a buff of its
    // own and one on its skill, each with its duration running.
    std::vector<EntityPtr> owned;
    // The unit itself may be among the results and is left out, because its own removal is checked
    // separately.
    for (const EntityPtr& skill : OstrumEcs::SkillsUtils::GetSkills(old))
        if (skill != old) owned.push_back(skill);
    ASSERT_EQ(owned.size(), 2u);
    // The order of the skills is not relied on, so the guard is found by its record path.
    const EntityPtr guard = owned[0]->ConfigPath == "flow/guard" ? owned[0] : owned[1];
    guard->SendEvent(Brevane::StartCooldownEvent(false));
    // After this loop owned holds the two skills, then the buff on the unit at index 2 and the
    // buff on the guard at index 3. The check of the duration timer below depends on that order.
    for (const EntityPtr& holder : {old, guard}) {
        Brevane::BuffsUtils::ApplyBuff(holder, "flow/mark", {old});
        const auto buffs = Brevane::BuffsUtils::GetBuffs(holder);
        ASSERT_EQ(buffs.size(), 1u) << holder->ToString();
        owned.push_back(buffs[0]);
    }
    auto& c = *scene.controllers;
    auto* cooldowns = c.Get<Brevane::CooldownControllerComponent>();
    auto* buffTimers = c.Get<Brevane::BuffsTimersControllerComponent>();
    // Both timers must be seen running first, or the checks after the replacement would pass
    // without proving that something was stopped.
    ASSERT_TRUE(cooldowns->CooldownProcesses.IsRunning(guard));
    ASSERT_TRUE(buffTimers->DurationTimers.IsRunning(owned[2]));

    // SendEvent hands the event back after its handlers have run, and the new unit is read from
    // its result field. The hex 1:0 is the one the old fighter stands on.
    auto e = Ecs::STUB()->SendEvent(Brevane::AddUnitToBattleEvent("flow/fighter", {1, 0, 0}));
    ASSERT_TRUE(e.NewUnitResult);
    EXPECT_TRUE(e.NewUnitResult->Has<Brevane::ActiveComponent>());
    EXPECT_EQ(Brevane::BattleFieldUtil::GetUnitCoord(e.NewUnitResult), (Brevane::Coord{1, 0, 0}));
    EXPECT_FALSE(Brevane::BattleFieldUtil::GetUnitCoord(old));
    EXPECT_FALSE(old->IsRegistered());
    // The pointers kept in owned outlive the entities' removal, so each can still be asked whether
    // it is registered and still serve as a key into the timer maps.
    for (const EntityPtr& entity : owned) {
        EXPECT_FALSE(entity->IsRegistered()) << entity->ToString();
        EXPECT_FALSE(cooldowns->CooldownProcesses.IsRunning(entity)) << entity->ToString();
        EXPECT_FALSE(buffTimers->DurationTimers.IsRunning(entity)) << entity->ToString();
    }
    EXPECT_TRUE(cooldowns->CooldownProcesses.empty());

    // The hero is never deleted to make room; a hex off the grid is refused.
    const auto heroHex = Brevane::BattleFieldUtil::GetUnitCoord(hero);
    ASSERT_TRUE(heroHex);
    Platform::ScopedLogCapture log;
    // Taken before the refused request, so the equal count afterwards shows that no half-made
    // fighter is left over. The log capture spans both refusals, which works because they expect
    // different messages.
    const size_t entities = Ecs::EntitiesCount();
    auto onHero = Ecs::STUB()->SendEvent(Brevane::AddUnitToBattleEvent("flow/fighter", *heroHex));
    EXPECT_FALSE(onHero.NewUnitResult);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "persistent unit"));
    EXPECT_TRUE(hero->IsRegistered());
    EXPECT_EQ(Brevane::BattleFieldUtil::GetUnitOnField(*heroHex), hero);
    EXPECT_EQ(Ecs::EntitiesCount(), entities);
    auto off = Ecs::STUB()->SendEvent(Brevane::AddUnitToBattleEvent("flow/fighter", {7, 0, 0}));
    EXPECT_FALSE(off.NewUnitResult);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "not on the battlefield"));
}

// Screen, reward request after the unload, per kind and outcome.
TEST_F(FlowTest, EndPerKindAndOutcome) {
    // A null reward means that no request at all may be made in that case.
    struct Case {
        const char* kind;
        bool win;
        ScreenTypes screen;
        const char* reward;
    };
    for (const Case& c : std::vector<Case>{{"simple", true, ScreenTypes::MAIN_MENU, nullptr},
                                           {"simple", false, ScreenTypes::MAIN_MENU, nullptr},
                                           {"tutorial", true, ScreenTypes::TUTORIAL_WIN, "tutorial"},
                                           {"tutorial", false, ScreenTypes::TUTORIAL_LOSE, nullptr},
                                           {"campaign", true, ScreenTypes::CAMPAIGN_WIN, "campaign"},
                                           {"campaign", false, ScreenTypes::CAMPAIGN_LOSE, nullptr}}) {
        SCOPED_TRACE(std::string(c.kind) + (c.win ? " win" : " loss"));
        // Every case gets a fresh game inside a single test. TearDown does not clear rec, so it is
        // replaced by hand between the two calls; otherwise the exact counts in LoadAndStart would
        // fail from the second case on.
        TearDown();
        rec = FlowRecord{};
        SetUp();
        const EntityPtr hero = SelectHero("flow/hero");
        LoadAndStart(c.kind);
        // Starts at a value that cannot pass for the expected 0, so a reward request that never
        // came is noticed.
        size_t activeAtReward = 99;
        // Takes the place of the reward service from SetUp. It writes to the same list but also
        // counts the active units at the moment of the request, which is how the order of unload
        // and request becomes visible.
        struct Probe final : Brevane::IRewardApi {
            FlowRecord* r;
            size_t* active;
            void RequestRewardForCampaignBattle() override { Note("campaign"); }
            void RequestRewardForTutorialBattle() override { Note("tutorial"); }
            void RequestContainerReward(const std::string&) override { Note("container"); }
            void Note(const char* k) {
                r->RewardRequests.push_back(k);
                *active = Ecs::NodesOf<Brevane::Nodes::EndBattleSystem_ActiveUnitNode>().size();
            }
        };
        auto probe = std::make_shared<Probe>();
        probe->r = &rec;
        probe->active = &activeAtReward;
        Brevane::Injection::REWARD_API = probe;
        const float endTime = Platform::Time::RealTime();
        // The win goes the whole way from the boss's death to the end of the battle, while the
        // loss asks for the end directly. Both must have ended the battle before another frame
        // runs.
        if (c.win) Kill(Boss());
        else Brevane::EndBattleSystem::EndBattle(false);
        ASSERT_EQ(rec.Ends, std::vector<bool>{c.win});
        // 1.4 s is 90 frames (about 1.406 s), short of the 1.5 s delay. The 0.2 s that follow add
        // 13 frames and reach about 1.609 s, so the screen must change between the two checks.
        StepSeconds(1.4f);
        EXPECT_EQ(rec.Screens.size(), 1u); // only BATTLE so far
        StepSeconds(0.2f);
        ASSERT_EQ(rec.Screens.size(), 2u);
        EXPECT_EQ(rec.Screens[1], c.screen);
        EXPECT_NEAR(rec.ScreenRealTimes[1] - endTime, 1.5f, 2 * FRAME);
        if (c.reward) {
            EXPECT_EQ(rec.RewardRequests, std::vector<std::string>{c.reward});
            EXPECT_EQ(activeAtReward, 0u); // asked after the unload
        } else {
            EXPECT_TRUE(rec.RewardRequests.empty());
        }
        EXPECT_TRUE(hero->IsRegistered());
        EXPECT_EQ(ActiveUnits(), 0u);
    }
}

TEST_F(FlowTest, ForfeitGivesRewardsAtOnceAndTheScreenFollowsInRealTimeWhilePaused) {
    SelectHero("flow/hero");
    LoadAndStart("simple");
    auto reward = Ecs::CreateEntity(std::string("reward"));
    reward->Add<Brevane::RewardComponent>();
    scene.pauseDialog->Show();
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f);
    // A second channel holds the time scale at zero. If the end lifted only the dialog's own
    // pause, the scale would still be 0 below instead of 1.
    Utils::TimeController::SetTimeScale(10, 0.0f); // paused by something else too
    scene.pauseDialog->Forfeit();
    EXPECT_EQ(rec.Ends, std::vector<bool>{false});
    EXPECT_EQ(rec.AutoGiven, std::vector<uint64_t>{reward->Id()});
    EXPECT_FALSE(reward->Has<Brevane::RewardComponent>()); // handed over once
    // The battle's end drops every pause request: the game runs at normal speed.
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    const auto& requests = Utils::TimeController::Modifiers();
    const auto pause = requests.find(Brevane::PauseDialog::TIME_FACTOR_ID);
    EXPECT_TRUE(pause == requests.end() || pause->second == 1.0f) << "no pause is left on the dialog's channel";
    EXPECT_FALSE(scene.pauseDialog->IsShown());
    // 1.6 s becomes 102 frames, about 1.594 s, which is just past the 1.5 s delay of the end
    // screen.
    StepSeconds(1.6f);
    ASSERT_EQ(rec.Screens.size(), 2u);
    EXPECT_EQ(rec.Screens[1], ScreenTypes::MAIN_MENU);
    // A later hand-out finds nothing pending.
    Brevane::EndBattleSystem::GiveRewardsToPlayer();
    EXPECT_EQ(rec.AutoGiven.size(), 1u);
}

// An end requested from inside the end's own handlers ends nothing a second time.
class ReEnteringRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "ReEnteringRecorder";
    static inline int ends = 0;
    void Ended(Brevane::EndBattleEvent&, Brevane::Nodes::BattleLoadingSystem_BattleFieldReadyToBattleNode&) {
        // Counted before the nested request, so a second end would reach this handler again and
        // raise the count above 1. The nested call asks for a loss, so it would also be visible
        // among the recorded outcomes of a won battle.
        ++ends;
        Brevane::EndBattleSystem::EndBattle(false);
    }
    static void Bind(OstrumEcs::Binder<ReEnteringRecorder>& b) { b.On<&ReEnteringRecorder::Ended>(-50); }
};

TEST_F(FlowTest, EndReEnteredFromItsHandlersEndsOnce) {
    // Must come before SelectHero: it resets the whole entity world, forgets the user and builds
    // the battle essentials anew, so a hero made earlier would be lost. The counter is static and
    // outlives a test, hence the reset after it.
    ListenAlso<ReEnteringRecorder>();
    ReEnteringRecorder::ends = 0;
    SelectHero("flow/hero");
    LoadAndStart("simple");
    Kill(Boss());
    EXPECT_EQ(ReEnteringRecorder::ends, 1);
    EXPECT_EQ(rec.Ends, std::vector<bool>{true});
    EXPECT_TRUE(Field()->Has<Brevane::BattleEndedComponent>());
}

TEST_F(FlowTest, UnloadStopsEveryMapAndTwoUnloadsEqualOne) {
    const EntityPtr hero = SelectHero("flow/hero");
    LoadAndStart("campaign");
    const EntityPtr fighter = Brevane::BattleFieldUtil::GetUnitOnField(1, 0);
    fighter->Add<Brevane::CampaignPersistentComponent>();
    auto& c = *scene.controllers;
    int steps = 0;
    // The routine has no end of its own, so an empty map after the unload means that it was
    // stopped. It reads steps through the lambda object, which therefore has to stay alive as long
    // as the routine may run; a temporary lambda would leave it with a dangling reference.
    auto forever = [&steps]() -> Platform::Routine {
        for (;;) {
            ++steps;
            co_await Platform::NextFrame{};
        }
    };
    auto* cd = c.Get<Brevane::CooldownControllerComponent>();
    auto* ch = c.Get<Brevane::ChannelingControllerComponent>();
    auto* bt = c.Get<Brevane::BuffsTimersControllerComponent>();
    cd->CooldownProcesses.Start(cd->Host, hero, forever());
    ch->ChannelingProcesses.Start(ch->Host, hero, forever());
    bt->TickTimers.Start(bt->Host, hero, forever());
    // Both values are set below those the unload should restore, 100 and 50, so that the reset can
    // be seen.
    hero->Get<Brevane::HealthComponent>()->CurrentHealth = 10.0f;
    hero->Get<Brevane::ManaComponent>()->CurrentMana = 3.0f;
    Ecs::STUB()->SendEvent(Brevane::UnloadBattleEvent{});
    EXPECT_TRUE(cd->CooldownProcesses.empty());
    EXPECT_TRUE(ch->ChannelingProcesses.empty());
    EXPECT_TRUE(bt->TickTimers.empty());
    EXPECT_TRUE(c.Get<Brevane::ManaRegenTimerBehaviorComponent>()->Timers.empty());
    // An empty map alone would not show that the routines are dead. If one still ran, it would
    // raise the count during the three frames that follow.
    const int stepsAtUnload = steps;
    Step(3);
    EXPECT_EQ(steps, stepsAtUnload);
    // Kept units are reset; the campaign-persistent fighter stays, the empty units go.
    EXPECT_EQ(hero->Get<Brevane::HealthComponent>()->CurrentHealth, 100.0f);
    EXPECT_EQ(hero->Get<Brevane::ManaComponent>()->CurrentMana, 50.0f);
    EXPECT_TRUE(fighter->IsRegistered());
    EXPECT_FALSE(fighter->Has<Brevane::ActiveComponent>());
    // The second unload finds nothing left to do: the same number of entities remains and no error
    // is logged.
    const size_t after = Ecs::EntitiesCount();
    Platform::ScopedLogCapture log;
    Ecs::STUB()->SendEvent(Brevane::UnloadBattleEvent{});
    EXPECT_EQ(Ecs::EntitiesCount(), after);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
}


TEST_F(FlowTest, TutorialObjectsAreSwitchedOnWhenLoadedAndOffAtTheEnd) {
    SelectHero("flow/hero");
    auto* object = Platform::SceneObject::Create("first-tutorial");
    // Switched off beforehand, so that finding it active later can only be the work of the load.
    object->SetActive(false);
    scene.tutorialStorage->tutorials.push_back({"tutorials/first", object});
    Platform::ScopedLogCapture log;
    // The second key has no entry in the storage. It is logged as an error, yet the load goes on
    // and the known object is still switched on.
    Ecs::STUB()->SendEvent(
        Brevane::LoadTutorialBattleEvent(0, Battle("flow/battle"), {"tutorials/first", "tutorials/unknown"}));
    StepSeconds(0.7f);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "tutorials/unknown"));
    EXPECT_FALSE(Field()->Has<Brevane::BerserkCountComponent>()); // tutorials have no berserk counter
    // Steps past the countdown as LoadAndStart does. That helper cannot be used here because it
    // sends an empty list of tutorials.
    StepSeconds(0.9f);
    Brevane::EndBattleSystem::EndBattle(true);
    EXPECT_FALSE(object->ActiveSelf());
}

// Records the cooldowns the battle start asks for.
class CooldownRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "CooldownRecorder";
    static inline std::vector<uint64_t> started;
    // The node type narrows the handler to skills that carry the components for an initial
    // cooldown, and events marked as global are passed over. What remains in the list are the
    // skills' own cooldowns, in the order they were asked for.
    void Started(Brevane::StartCooldownEvent& e, Brevane::Nodes::StartBattleSystem_SkillWithInitialCdNode& n) {
        if (!e.IsGlobal) started.push_back(n.GetEntity().Id());
    }
    static void Bind(OstrumEcs::Binder<CooldownRecorder>& b) { b.On<&CooldownRecorder::Started>(0); }
};

TEST_F(FlowTest, CampaignStartPutsMarkedSkillsOfActiveOwnersOnCooldownAndTheCampaignEndResetsTheHero) {
    ListenAlso<CooldownRecorder>();
    CooldownRecorder::started.clear();
    const EntityPtr hero = SelectHero("flow/hero");
    // Ties a bare skill to its owner through a child of the owner's skills group and marks it for
    // the cooldown at campaign start. Hero and reserve get the same kind of skill, so only the
    // owner's state can make the difference.
    const auto skillOf = [](const EntityPtr& owner) {
        auto skill = Ecs::CreateEntity(std::string("skill"));
        skill->Add<Brevane::SkillComponent>();
        skill->AddComponent(owner->Get<Brevane::SkillsGroupComponent>()->CloneAsChildOf());
        skill->Add<Brevane::CampaignCountedDownCooldownComponent>();
        return skill;
    };
    const EntityPtr heroSkill = skillOf(hero);
    auto reserve = configs->CreateEntity("flow/fighter"); // not placed: stays inactive
    skillOf(reserve);
    auto perk = Ecs::CreateEntity(std::string("perk"));
    perk->Add<Brevane::PerkComponent>();
    // Tied through the hero's unit group and not the skills group, so the perk belongs to the hero
    // without counting as one of his skills.
    perk->AddComponent(hero->Get<Brevane::UnitGroupComponent>()->CloneAsChildOf());
    LoadAndStart("campaign");
    EXPECT_EQ(CooldownRecorder::started, std::vector<uint64_t>{heroSkill->Id()});

    // Sent while the battle is still loaded, with no unload before it, so the hero's battle
    // markers must be taken off by the handling of this event itself.
    Ecs::STUB()->SendEvent(Brevane::EndCampaignEvent{});
    EXPECT_FALSE(hero->Has<Brevane::BattleUnitComponent>());
    EXPECT_FALSE(hero->Has<Brevane::ActiveComponent>());
    EXPECT_FALSE(perk->IsRegistered()); // the campaign's end takes the hero's perks
    // The campaign's end is selective: the perk goes, but a skill of the hero stays.
    EXPECT_TRUE(heroSkill->IsRegistered());
}

} // namespace
} // namespace BattleFlowTest
