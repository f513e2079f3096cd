// What the saving system stores for each game event: the keys each trigger writes, in order, with
// its guard; the hard currency mirrored to the cloud; the handler orders other systems rely on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe/enum_to_string.hpp>

#include "ai/boss_components.h"
#include "ai/unit_ai_components.h"
#include "battle/unit_class.h"
#include "interfaces/api/cloud_saving.h"
#include "interfaces/api/game_apis.h"
#include "interfaces/api/progress_api.h"
#include "interfaces/injection.h"
#include "battle/health_components.h"
#include "battle/self_component.h"
#include "battle/unit_state_markers.h"
#include "buffs/equipment_buff_component.h"
#include "ecs/ecs.h"
#include "ecs/group.h"
#include "items/calendar_components.h"
#include "items/daily_quest_components.h"
#include "items/economy_components.h"
#include "items/equipment_components.h"
#include "items/group_components.h"
#include "items/item_types.h"
#include "items/ownership_components.h"
#include "items/user_components.h"
#include "meta/campaign_components.h"
#include "meta/campaign_markers.h"
#include "meta/campaign_scaling_config.h"
#include "meta/hero_components.h"
#include "meta/level_components.h"
#include "meta/meta_scene_components.h"
#include "meta/perk_components.h"
#include "meta/unit_class_components.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "presentation/ui_group_components.h"
#include "registry/filler.h"
#include "services/progress/client_game_progress_saver.h"
#include "meta/progress_keys.h"
#include "services/progress/saving_system.h"
#include "services/session_components.h"
#include "skills/skill_components.h"
#include "skills/unit_skill_components.h"
#include "skills/unit_stage_components.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "meta/tutorial_progress_components.h"
#include "ui/screens/campaign_screen_components.h"

namespace SavingTriggersTest {
namespace {

using namespace Brevane;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using Log = std::vector<std::string>;

// The keys each saver operation writes, as the store would see them.
const std::string ITEMS = "UserHeroes UserItems RewardItems NewItems";
// One saver call makes one log entry, even when it stands for several keys, so these names are
// joined in a single string.
const std::string CURRENT_CAMPAIGN =
    "CampaignCurrentLevel PassedCampaignLevels CampaignCurrentLocation CampaignCurrentDifficulty";
const std::string DAILY_QUESTS = "DailyQuestsTimers DailyQuests";

// Puts the state's name into the entry, so that a save of the wrong state fails the comparison. A
// value without a described name reads as a question mark.
std::string State(CampaignState state) {
    return "CampaignState=" + std::string(boost::describe::enum_to_string(state, "?"));
}

// Notes the keys of every saver operation in one log with the cloud's calls.
class RecordingSaver final : public IGameProgressSaver {
public:
    // Keeps a reference to the fixture's log, so a restart clears that log in place and the
    // reference stays good.
    explicit RecordingSaver(Log& log) : log_(log) {}
    std::shared_ptr<HeroesBuildsMap> HeroesBuilds() const override { return nullptr; }
    void SaveCampaignState(CampaignState state) override { log_.push_back(State(state)); }
    void SaveCampaignContinueAvailability() override { log_.push_back("ContinueCampaignAvailability"); }
    void SaveTutorialProgress() override { log_.push_back("TutorialProgress"); }
    void SaveCampaignProgress() override { log_.push_back("CampaignProgress"); }
    void SaveFirstCampaignAsCompleted() override { log_.push_back("IsFirstCampaignCompleted"); }
    void SaveItems() override { log_.push_back(ITEMS); }
    void SaveUserExperienceAndLevel() override { log_.push_back("UserExperience UserLevel"); }
    void SaveHeroesExperienceAndLevel() override { log_.push_back("HeroesLevel HeroesExperience"); }
    void SaveHeroSelection() override { log_.push_back("SelectedHero"); }
    void SaveCurrentCampaign() override { log_.push_back(CURRENT_CAMPAIGN); }
    void SaveCurrentMorale() override { log_.push_back("CampaignCurrentMorale"); }
    void SaveCurrentCampaignPerks() override { log_.push_back("CurrentRandomedPerks"); }
    void SaveCurrentCampaignBattles() override { log_.push_back("CurrentRandomedBattles"); }
    void SavePerks() override { log_.push_back("CampaignPerks"); }
    void SaveCampaignStats() override { log_.push_back("CampaignStats"); }
    void SaveBattleStats() override { log_.push_back("BattleStats"); }
    // Tells apart the two ways the list is saved: with no entity to leave out, or with one whose
    // name goes into the entry. An entity without a name is noted as a question mark.
    void SaveLeveledUpHeroes(const EntityPtr& except) override {
        log_.push_back(except ? "LeveledUpHeroes without " + except->Name.value_or("?") : "LeveledUpHeroes");
    }
    void SaveDailyQuests() override { log_.push_back(DAILY_QUESTS); }
    void SaveCalendarState() override { log_.push_back("CalendarState"); }
    void Clear() override { log_.push_back("clear"); }
    void SaveItemsWithNewMark() override { log_.push_back("NewItems"); }
    void SaveActualCampaign() override { log_.push_back("ActualCampaign"); }
    // The class is part of the entry because the test must see that the one on the screen is
    // passed on, not merely that a save took place.
    void SaveUnitToUpgrade(UnitClass unitClass) override {
        log_.push_back("CurrentRandomedUnitClass=" +
                       std::string(boost::describe::enum_to_string(unitClass, "?")));
    }
    void SaveCampaignRepeatProgress() override { log_.push_back("RepeatProgress"); }
    void SaveHeroItemBuild(const std::string& heroPath) override {
        log_.push_back("HeroesBuilds[" + heroPath + "]");
    }
    void SaveDailyRewardState() override { log_.push_back("DailyRewardCount DailyRewardUpdateTime"); }
    void SetSelectedDifficulty(int32_t) override { log_.push_back("SelectedDifficulty"); }

private:
    Log& log_;
};

// Writes into the same log as the saver, which makes the order between cloud calls and local saves
// visible. Its own save data stays as it was created.
class RecordingCloud final : public ICloudSaving {
public:
    explicit RecordingCloud(Log& log) : log_(log) {}
    const ::Brevane::CloudSaveData& CloudSaveData() const override { return data_; }
    // Neither callback is called, so a load that starts here does not complete.
    void LoadGame(LoadCallback, ErrorCallback) override { log_.push_back("cloud load"); }
    void SaveData(const ::Brevane::CloudSaveData&) override { log_.push_back("cloud save"); }
    void SaveTutorial(int32_t step) override { log_.push_back("cloud TutStep=" + std::to_string(step)); }
    void IncreaseTotalHard(int64_t delta) override {
        log_.push_back("cloud TotalHard+" + std::to_string(delta));
    }
    void SetHard(int64_t hard) override { log_.push_back("cloud Hard=" + std::to_string(hard)); }
    void AddUnlockedLocation(int32_t location) override {
        log_.push_back("cloud Locs+" + std::to_string(location));
    }
    void AddUnlockedHero(const std::string& heroPath) override { log_.push_back("cloud Heroes+" + heroPath); }

private:
    Log& log_;
    ::Brevane::CloudSaveData data_;
};

// Its operations do nothing. The tests use it for the slot-upgrade callback that comes with the
// interface, which they raise themselves to play an upgrade.
class QuietEquipmentApi final : public IEquipmentApi {
public:
    void EquipItem(const std::string&, const std::string&) override {}
    void UpgradeSlot(EquipmentSlotType) override {}
    void BuyHero(const std::string&) override {}
};

// Likewise does nothing when called; the tests raise its reroll callback by hand.
class QuietPerkSelection final : public IPerkSelection {
public:
    void GetRandomPerk() override {}
    void SelectPerk(const std::string&) override {}
    void RequestPerks() override {}
};

// Plays the count change the item system makes at priority 0, so the saving sees the new count.
class CountChanger : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "SavingTestCountChanger";
    // Adds the event's delta to the stored count, since no other system registered by this fixture
    // does so. A count of 10 with a delta of 5 becomes 15 before the cloud is told.
    void Change(ChangeCountEvent& e, Nodes::TopPanelSystem_SelfHardCurrencyNode& node) {
        node.Get<CountComponent>().Count += e.Delta;
    }
    // Handlers with lower priorities run first, and the saving system's handler for the cloud
    // value runs at 100. At a later priority this one would leave the old count to be sent.
    static void Bind(OstrumEcs::Binder<CountChanger>& b) { b.On<&CountChanger::Change>(0); }
};

// Only the saving system (registered off, as in the game) and the count changer, with recording
// services in the locator.
class SavingTriggers : public ::testing::Test {
protected:
    void SetUp() override { Restart(); }
    // The log sink captures this fixture, so it is removed before anything else is torn down.
    void TearDown() override {
        Platform::Log::Reset();
        TestSupport::ResetGameState();
    }

    // Builds the whole small world anew. Tests with a table call it between rows, so that
    // entities, guards and log entries of one row cannot reach the next.
    void Restart() {
        TestSupport::ResetGameState();
        log.clear();
        errors.clear();
        // Keeps error messages alone; some tests expect an exact number of them, and lines of
        // other levels would spoil the count.
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view message) {
            if (level == Platform::LogLevel::Error) errors.emplace_back(message);
        });
        // The order matters: component data first, then the systems, then their event bindings,
        // which are sorted by priority before any event is sent. The stub entity comes last and is
        // the target for events that have no entity of their own.
        EcsCodeGeneratedFiller::FillEcsData();
        // Registered inactive, so nothing is stored until a test switches it on.
        Ecs::RegisterSystem<SavingSystem>(false);
        Ecs::RegisterSystem<CountChanger>(true);
        const std::vector<OstrumEcs::SystemBindEntry> entries = {OstrumEcs::BindEntryOf<SavingSystem>(),
                                                                 OstrumEcs::BindEntryOf<CountChanger>()};
        Ecs::FillEventsIds(entries);
        Ecs::SortEventHandlers();
        Ecs::InitStubEntity();
        Injection::PROGRESS_SAVER = std::make_shared<RecordingSaver>(log);
        Injection::CLOUD_SAVING = std::make_shared<RecordingCloud>(log);
        // The fixture keeps its own typed pointers besides those in the locator, so that tests can
        // raise the callbacks on the very objects the saving system subscribes to.
        equipment = std::make_shared<QuietEquipmentApi>();
        perks = std::make_shared<QuietPerkSelection>();
        Injection::EQUIPMENT_API = equipment;
        Injection::PERK_API = perks;
    }
    // As the end of start-up does; what switching on stores is not part of the trigger under test.
    void SwitchOn() {
        // Switching on stores the calendar state at once. The log is cleared so that this entry
        // does not appear in front of the trigger's own.
        Ecs::GetSystem<SavingSystem>().SetIsActive(true);
        log.clear();
    }

    // Adds the components from left to right. Adding one can itself be the trigger, as with the
    // hero's level-up mark, so an entry may already be in the log when this returns.
    template <class... Cs> static EntityPtr Make(const std::string& name) {
        EntityPtr entity = Ecs::CreateEntity(name);
        (entity->Add<Cs>(), ...);
        return entity;
    }
    static void LoadSession() { Make<SessionComponent, LoadedSessionComponent>("session"); }
    // A boss fighting in a battle: what makes it battle time.
    static void StartBossFight() {
        // The set of components taken together is what matters here. Triggers guarded by battle
        // time must store nothing while such an entity exists.
        Make<AIComponent, SkillsGroupComponent, BossComponent, UnitStagesComponent, StunComponent,
             ActiveComponent, UIGroupComponent, HealthComponent>("boss");
    }
    // Uses the path as the entity's name and as its configuration path; the latter is what the
    // hero's build is saved under.
    static EntityPtr Hero(const std::string& path) {
        EntityPtr hero = Make<HeroComponent, UnitGroupComponent>(path);
        hero->ConfigPath = path;
        return hero;
    }
    // A field that belongs to the campaign, with its level set. Battle events are sent to it, not
    // to the stub.
    static EntityPtr BattleField(int32_t level) {
        EntityPtr field = Make<CampaignLevelComponent, LevelComponent>("field");
        field->Get<LevelComponent>()->Level = level;
        return field;
    }
    // A campaign of `pools` battles at campaign level `level`.
    static EntityPtr Campaign(int pools, int32_t level) {
        // The pool's entries are left at their defaults, as the tests depend on their number.
        // Levels count from zero, so in a campaign of five battles the last one is level 4.
        EntityPtr campaign = Make<CampaignLevelsPoolComponent, LevelComponent, CampaignSelectedLevelComponent,
                                  CurrentLocationComponent, CampaignBossLevelsComponent,
                                  CampaignDifficultyComponent, CampaignModsComponent>("Campaign");
        campaign->Get<CampaignLevelsPoolComponent>()->LevelsPool.resize(static_cast<std::size_t>(pools));
        campaign->Get<LevelComponent>()->Level = level;
        return campaign;
    }
    // Takes the event by value, so that a temporary can be passed while the handlers still get an
    // object they may change.
    template <class E> static void Stub(E e) { Ecs::STUB()->SendEvent(e); }

    Log log;
    std::vector<std::string> errors;
    std::shared_ptr<QuietEquipmentApi> equipment;
    std::shared_ptr<QuietPerkSelection> perks;
};

// One trigger: `fire` raises it with its guard holding or failing (a trigger without a guard is
// fired only holding); `written` is what the store is asked to write, in order.
struct Trigger {
    // A label for the failure message. Numbers may repeat: 15 and 29 each have two rows, for
    // entities that do and do not carry the extra experience components.
    int number;
    // Names the condition for the failure message. An empty text means there is no guard, and the
    // failing half of the test is left out.
    std::string guard;
    // Called after a restart with saving switched on. The flag says whether to set up the world so
    // that the guard holds or so that it fails.
    std::function<void(bool guardHolds)> fire;
    Log written;
};

TEST_F(SavingTriggers, EachTriggerWritesItsKeysInOrderAndOnlyWhenItsGuardHolds) {
    // Makes the loaded session when the guard should hold. Without it the same event has to leave
    // the store alone.
    const auto session = [](bool loaded) {
        if (loaded) LoadSession();
    };
    // The reverse of the session helper: here the failing case is the one that needs an entity, a
    // boss fight in progress.
    const auto notInBattle = [](bool holds) {
        if (!holds) StartBossFight();
    };
    const std::vector<Trigger> triggers = {
        // "Main" always holds the win screen; a close that ended the run (the lose screen's next,
        // or the last battle's win) leads to no perk offer.
        {1,
         "a run still going on",
         [](bool holds) {
             // The win screen is present in both halves, so the campaign alone decides. At level 1
             // of five battles the run goes on and a perk choice follows; with no campaign nothing
             // is stored.
             Make<BattleWinUIControllerComponent>("win screen");
             if (holds) Campaign(5, 1);
             Stub(CloseCampaignBattleStatsEvent());
         },
         {State(CampaignState::PERK_SELECTION)}},
        {2,
         "",
         [](bool) {
             EntityPtr screen = Make<UnitsUpgradeScreenComponent, UnitToUpgradeComponent>("units upgrade");
             // Set before the event is sent, because the saving reads it from the screen while
             // handling the event. Healer then has to appear in the last entry.
             screen->Get<UnitToUpgradeComponent>()->UnitToUpgrade = UnitClass::Healer;
             ShowScreenEvent e;
             screen->SendEvent(e);
         },
         {State(CampaignState::UNITS_UPGRADE), "ActualCampaign", "CurrentRandomedUnitClass=Healer"}},
        {3,
         "",
         [](bool) {
             // The screen carries the active component before its show event is sent. The state
             // goes first, then the campaign and the battles on offer.
             EntityPtr screen = Make<BossSelectionUIControllerComponent, ActiveComponent>("boss selection");
             ShowScreenEvent e;
             screen->SendEvent(e);
         },
         {State(CampaignState::BOSS_SELECTION), "ActualCampaign", "CurrentRandomedBattles"}},
        {4,
         "",
         [](bool) { Make<PerkSelectionDialogControllerComponent, ActiveComponent>("perk offer"); },
         {State(CampaignState::PERK_SELECTION), "CurrentRandomedPerks", "ActualCampaign"}},
        {5,
         "",
         [](bool) {
             BattleEntitiesLoadedEvent e;
             BattleField(2)->SendEvent(e);
         },
         {State(CampaignState::BATTLE)}},
        {6,
         "battle won",
         [](bool won) {
             // The field carries the tutorial component and not the campaign one, so a won battle
             // stores the tutorial progress and none of the campaign's keys.
             EndBattleEvent e(won);
             Make<TutorialLevelComponent>("tutorial field")->SendEvent(e);
         },
         {"TutorialProgress"}},
        // 7 and 32 share the event: the cloud step comes first.
        {7, "", [](bool) { Stub(SetTutorialProgressEvent(3)); }, {"cloud TutStep=3", "TutorialProgress"}},
        {8,
         "not battle time",
         [=](bool holds) {
             // The fight is started before the perk is equipped, so that the guard is already
             // failing when the event arrives.
             notInBattle(holds);
             EquipEvent e;
             Make<PerkComponent, EquipmentBuffComponent>("perk")->SendEvent(e);
         },
         {"CampaignPerks"}},
        {9,
         "not battle time",
         [=](bool holds) {
             notInBattle(holds);
             EntityPtr hero = Hero("heroes/abbess");
             EntityPtr item = Make<EquipmentComponent>("sword");
             // Puts the item into the hero's group by giving it a child copy of the group
             // component. Through this link the saving finds the hero and stores the build under
             // that hero's path.
             item->AddComponent(hero->Get<UnitGroupComponent>()->CloneAsChild());
             EquipEvent e;
             item->SendEvent(e);
         },
         {ITEMS, "HeroesBuilds[heroes/abbess]"}},
        {10,
         "",
         [](bool) { Stub(SelectCampaignLevelEvent("battles/crypt")); },
         {CURRENT_CAMPAIGN, "CurrentRandomedBattles", "ActualCampaign"}},
        // 11 and 13 share the event: the morale first, the battle's end last.
        {11,
         "",
         [](bool) {
             // The battle is lost at level 1. The lose state is stored right after the campaign
             // progress, and the statistics and the remaining keys follow.
             Campaign(5, 1);
             EndBattleEvent e(false);
             BattleField(1)->SendEvent(e);
         },
         {"CampaignCurrentMorale", "CampaignProgress", State(CampaignState::CAMPAIGN_LOSE_STATS),
          "CampaignStats", "BattleStats", "ActualCampaign", "ContinueCampaignAvailability",
          "RepeatProgress"}},
        {12, "", [](bool) { Stub(ContinueCampaignAfterLoseEvent()); }, {"ContinueCampaignAvailability"}},
        {14,
         "session loaded",
         [=](bool loaded) {
             // The entity has no hard-currency component, so neither the count changer nor the
             // cloud takes part; one save of the items is all that is expected.
             session(loaded);
             ChangeCountEvent e(2);
             Make<GiveableComponent>("gold")->SendEvent(e);
         },
         {ITEMS}},
        {15,
         "session loaded",
         [=](bool loaded) {
             session(loaded);
             GiveEvent e;
             Make<GiveableComponent>("sword")->SendEvent(e);
         },
         {ITEMS}},
        {15,
         "session loaded",
         [=](bool loaded) {
             // An experience item also changes the heroes, so their level and experience are
             // stored after the items. The plain item in the row above stops at the items.
             session(loaded);
             GiveEvent e;
             Make<GiveableComponent, ExperienceItemComponent>("tome")->SendEvent(e);
         },
         {ITEMS, "HeroesLevel HeroesExperience"}},
        {16,
         "session loaded",
         [=](bool loaded) {
             session(loaded);
             TakeEvent e;
             Make<GiveableComponent>("sword")->SendEvent(e);
         },
         {ITEMS}},
        {17,
         "session loaded",
         [=](bool loaded) {
             session(loaded);
             Stub(RewardGivenToPlayerEvent());
         },
         {ITEMS}},
        {18,
         "session loaded",
         [=](bool loaded) {
             session(loaded);
             Stub(RewardsCreatedEvent());
         },
         {ITEMS}},
        {19,
         "",
         [](bool) { Stub(EndCampaignEvent()); },
         {CURRENT_CAMPAIGN, "CampaignPerks", "ActualCampaign"}},
        {20, "", [](bool) { Make<HeroLeveledUpMarkComponent>("abbess"); }, {"LeveledUpHeroes"}},
        {21,
         "",
         [](bool) {
             // Made step by step because both changes store something. Adding the mark saves the
             // list as it is; removing it passes the hero along as the one to leave out.
             EntityPtr hero = Ecs::CreateEntity("abbess");
             hero->Add<HeroLeveledUpMarkComponent>();
             hero->RemoveComponent(HeroLeveledUpMarkComponent::TYPE_ID);
         },
         {"LeveledUpHeroes", "LeveledUpHeroes without abbess"}},
        {22,
         "",
         [](bool) { Make<DailyQuestStateComponent, ActiveComponent>("daily state"); },
         {DAILY_QUESTS}},
        {23, "", [](bool) { Make<CalendarStateComponent>("calendar"); }, {"CalendarState"}},
        {24, "", [](bool) { Make<DailyQuestComponent, RarityComponent>("quest"); }, {DAILY_QUESTS}},
        {25,
         "",
         [](bool) {
             // The daily quests are stored once when the rarity completes the quest entity and
             // once more when it is removed, hence the two equal entries.
             EntityPtr quest = Make<DailyQuestComponent, RarityComponent>("quest");
             quest->RemoveComponent(RarityComponent::TYPE_ID);
         },
         {DAILY_QUESTS, DAILY_QUESTS}},
        {26, "", [](bool) { Stub(SaveDailyQuestsEvent()); }, {DAILY_QUESTS}},
        {27, "", [](bool) { Stub(RewardPerksCreatedEvent()); }, {"CurrentRandomedPerks"}},
        {28, "", [](bool) { Stub(PossibleBattlesCreatedEvent()); }, {"CurrentRandomedBattles"}},
        {29,
         "",
         [](bool) {
             // An entity with experience but without the user components: its change is stored
             // with the items, and the player's own keys are not touched.
             ChangeExperienceEvent e(40);
             Make<ExperienceComponent>("slot item")->SendEvent(e);
         },
         {ITEMS}},
        {29,
         "",
         [](bool) {
             // For the player the items are still stored first, and the player's experience and
             // level follow as a second entry.
             ChangeExperienceEvent e(40);
             Make<ExperienceComponent, UserComponent, SelfComponent>("user")->SendEvent(e);
         },
         {ITEMS, "UserExperience UserLevel"}},
        {30,
         "",
         [](bool) {
             // The entity is not giveable and no session is loaded, so the save of the items at
             // the end belongs to this trigger and not to number 14. The count goes from 10 to 15,
             // and the total is raised by the delta of 5.
             EntityPtr hard = Make<HardCurrencyComponent, CountComponent, SelfComponent>("hard");
             hard->Get<CountComponent>()->Count = 10;
             ChangeCountEvent e(5);
             hard->SendEvent(e);
         },
         // The summary before the items: the items' save stores the summary's copy with the count.
         {"cloud TotalHard+5", "cloud Hard=15", ITEMS}},
        {31,
         "",
         [](bool) { Stub(HeroUnlockedEvent("heroes/abbess")); },
         {"cloud Heroes+heroes/abbess", ITEMS}},
    };
    // Each row runs in a new world, once with its guard holding and, if it has a guard, once more
    // with it failing.
    for (const Trigger& t : triggers) {
        SCOPED_TRACE("trigger " + std::to_string(t.number));
        Restart();
        SwitchOn();
        t.fire(true);
        // Compares the whole log, so an extra, missing or misplaced save fails the row as surely
        // as a wrong one.
        EXPECT_EQ(log, t.written);
        if (t.guard.empty()) continue;
        SCOPED_TRACE("guard failing: " + t.guard);
        Restart();
        SwitchOn();
        t.fire(false);
        // With the guard failing not a single entry may appear, not even the part of the row that
        // another trigger might share.
        EXPECT_EQ(log, Log{});
    }
}

TEST_F(SavingTriggers, NothingIsStoredBeforeStartUpSwitchesSavingOn) {
    // The session is loaded, so the guard on the rewards holds. The system being switched off is
    // then what keeps the log empty.
    LoadSession();
    Stub(SetTutorialProgressEvent(2));
    Stub(RewardsCreatedEvent());
    Make<CalendarStateComponent>("calendar");
    EXPECT_EQ(log, Log{});
}

TEST_F(SavingTriggers, SwitchingOnStoresTheCalendarAndFollowsSlotUpgradesAndPerkRerolls) {
    // Calls the system directly, as the fixture's helper would clear the very entry that is
    // checked here.
    Ecs::GetSystem<SavingSystem>().SetIsActive(true);
    EXPECT_EQ(log, Log{"CalendarState"});
    log.clear();
    // The upgrade accounts for the first items entry, and the reroll for the campaign and the
    // second items entry.
    equipment->OnSlotUpgradedCallback.Invoke(EquipmentSlotType::WEAPON);
    perks->OnPerkRerolledCallback.Invoke("perks/fury");
    EXPECT_EQ(log, (Log{ITEMS, "ActualCampaign", ITEMS}));

    // Off and on again: the subscriptions are replaced, not doubled.
    Ecs::GetSystem<SavingSystem>().SetIsActive(false);
    // Switching on stores the calendar again, so the log is cleared before the subscriptions are
    // counted.
    Ecs::GetSystem<SavingSystem>().SetIsActive(true);
    log.clear();
    equipment->OnSlotUpgradedCallback.Invoke(EquipmentSlotType::WEAPON);
    // One upgrade gives one entry. Had the first subscription survived, the same call would have
    // stored the items twice.
    EXPECT_EQ(log, Log{ITEMS});
}

// A hard-currency entity that is also giveable: the item saving (14) comes before the cloud's (30).
TEST_F(SavingTriggers, HardCurrencyGainsRaiseTheCloudTotalAndLossesOnlySetTheCurrentValue) {
    struct Case {
        int64_t delta;
        Log written;
    };
    // Each row starts from a count of 100. A gain of 50 raises the total and sets 150; a loss sets
    // 50 and leaves the total alone; a delta of zero just sets 100 again.
    const Case cases[] = {
        {50, {ITEMS, "cloud TotalHard+50", "cloud Hard=150", ITEMS}},
        {-50, {ITEMS, "cloud Hard=50", ITEMS}},
        {0, {ITEMS, "cloud Hard=100", ITEMS}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        Restart();
        SwitchOn();
        // Needed for the first items entry: the item saving is guarded by the loaded session,
        // while the cloud part is not.
        LoadSession();
        EntityPtr hard =
            Make<HardCurrencyComponent, CountComponent, SelfComponent, GiveableComponent>("hard");
        hard->Get<CountComponent>()->Count = 100;
        ChangeCountEvent e(c.delta);
        hard->SendEvent(e);
        EXPECT_EQ(log, c.written);
    }
}

TEST_F(SavingTriggers,
       ACampaignBattleEndStoresTheTotalRewardAfterTheLastWinAndTheFirstCampaignWhenPseudoFinished) {
    auto scaling = std::make_shared<CampaignScalingConfig>();
    // Compared with the battle's number counted from one: winning at level 3 is the fourth battle
    // and reaches the limit. The last battle, at level 4, counts as well, while level 1 does not.
    scaling->PseudoLastBossLevel = 4;
    // The entries shared by the campaign battle ends below. The first one is kept apart when the
    // log is put together, because the state goes in right after it.
    const Log end = {
        "CampaignProgress", "CampaignStats", "BattleStats", "ActualCampaign", "ContinueCampaignAvailability",
        "RepeatProgress"};
    // Builds the expected log: the morale, the campaign progress, the state, the rest of the
    // shared entries and then the extras of the row. An empty tail means the battle completes
    // nothing.
    const auto with = [&](CampaignState state, Log tail) {
        Log written = {"CampaignCurrentMorale", end[0], State(state)};
        written.insert(written.end(), end.begin() + 1, end.end());
        written.insert(written.end(), tail.begin(), tail.end());
        return written;
    };
    struct Case {
        std::string name;
        bool won;
        int32_t campaignLevel;
        Log written;
    };
    // The rows separate the two extras. The real last win brings the total reward and the
    // first-campaign mark, the pseudo-last boss brings the mark alone, and a lost last battle
    // brings neither.
    const Case cases[] = {
        {"a won middle battle", true, 1, with(CampaignState::CAMPAIGN_WIN_STATS, {})},
        {"the last battle won", true, 4,
         with(CampaignState::CAMPAIGN_WIN_STATS,
              {State(CampaignState::TOTAL_REWARD), "IsFirstCampaignCompleted"})},
        {"the pseudo-last boss beaten", true, 3,
         with(CampaignState::CAMPAIGN_WIN_STATS, {"IsFirstCampaignCompleted"})},
        {"the last battle lost", false, 4, with(CampaignState::CAMPAIGN_LOSE_STATS, {})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Set after the restart, which resets the game state, and before the battle ends, when the
        // limit is read.
        CampaignScalingConfig::SetSingleton(scaling);
        SwitchOn();
        // Five battles: the last is at campaign level 4.
        Campaign(5, c.campaignLevel);
        EndBattleEvent e(c.won);
        BattleField(c.campaignLevel)->SendEvent(e);
        EXPECT_EQ(log, c.written);
        // With a campaign present the whole chain has to run without logging an error, which sets
        // these rows apart from the one below.
        EXPECT_EQ(errors, std::vector<std::string>{});
    }

    // Without a campaign a win stores what it can and says why the rest is missing.
    Restart();
    // The win is at level 4 but there is no campaign entity to compare it with. The common entries
    // are still stored, the two extras are left out, and exactly one error explains it.
    SwitchOn();
    EndBattleEvent e(true);
    BattleField(4)->SendEvent(e);
    EXPECT_EQ(log, with(CampaignState::CAMPAIGN_WIN_STATS, {}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("there is no campaign"), std::string::npos) << errors[0];
}

TEST_F(SavingTriggers, AnEquipOutsideAHeroOrAMissingServiceStoresWhatItCanAndLogsTheRest) {
    SwitchOn();
    EquipEvent equip;
    // An item in no hero's group has no build to store. The items are saved and no error is
    // logged.
    Make<EquipmentComponent>("loose sword")->SendEvent(equip);
    // Given a name but no configuration path, so there is a hero but nothing to store the build
    // under. The items are saved, and the single error counted below is this one.
    EntityPtr nameless = Make<HeroComponent, UnitGroupComponent>("nameless hero");
    EntityPtr item = Make<EquipmentComponent>("sword");
    item->AddComponent(nameless->Get<UnitGroupComponent>()->CloneAsChild());
    item->SendEvent(equip);
    EXPECT_EQ(log, (Log{ITEMS, ITEMS}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no configuration path"), std::string::npos) << errors[0];

    // The cloud step runs before the local save of the same event. Its missing service must cost
    // one error and not stop the local save.
    Injection::CLOUD_SAVING.reset();
    log.clear();
    errors.clear();
    Stub(SetTutorialProgressEvent(4));
    EXPECT_EQ(log, Log{"TutorialProgress"});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no cloud saving"), std::string::npos) << errors[0];

    // Ending a campaign normally makes three saves. Without a saver the trigger logs one error in
    // total, not one for each save.
    Injection::PROGRESS_SAVER.reset();
    errors.clear();
    EXPECT_NO_FATAL_FAILURE(Stub(EndCampaignEvent()));
    EXPECT_EQ(errors.size(), 1u);
}

// The game's own registry: the saving handlers of one event sit where other systems expect them.
TEST_F(SavingTriggers, TheGameRegistryRunsTheCloudTutorialStepFirstAndTheBattleEndAroundTheCampaignProgress) {
    // Replaces the small registry made by the set-up with the game's full one. No event is sent
    // here; the test reads the sorted handlers.
    TestSupport::ResetGameState();
    TestSupport::StartGameRegistry();
    // Lists the handlers of an event in the order they are called, as system, method and priority.
    // A changed priority therefore also counts as a missing name.
    const auto order = [](int16_t eventId) {
        Log names;
        for (const auto& b : Ecs::EventHandlers(eventId))
            names.push_back(std::string(b.SystemName) + "." + std::string(b.MethodName) + "@" +
                            std::to_string(b.Priority));
        return names;
    };
    // Gives -1 for a name that is not in the list, which is why the positions are checked to be at
    // least zero before they are used as bounds.
    const auto indexOf = [](const Log& names, const std::string& name) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return static_cast<int>(i);
        return -1;
    };

    const Log tutorial = order(SetTutorialProgressEvent::TYPE_ID);
    const int cloudStep = indexOf(tutorial, "SavingSystem.SaveTutorialToCloud@0");
    const int localSave = indexOf(tutorial, "SavingSystem.SaveTutorialProgress@100");
    ASSERT_GE(cloudStep, 0);
    EXPECT_LT(cloudStep, localSave);

    const Log end = order(EndBattleEvent::TYPE_ID);
    const int morale = indexOf(end, "SavingSystem.SaveMorale@-100");
    const int stored = indexOf(end, "SavingSystem.SaveCampaignProgress@100");
    ASSERT_GE(morale, 0);
    ASSERT_GE(stored, 0);
    // Looks at each handler of the campaign progress system by its prefix, so one added later is
    // held to the same rule: the morale is stored before it and the progress after it.
    for (int i = 0; i < static_cast<int>(end.size()); ++i)
        if (end[static_cast<std::size_t>(i)].rfind("CampaignProgressSystem.", 0) == 0) {
            EXPECT_LT(morale, i) << end[static_cast<std::size_t>(i)];
            EXPECT_GT(stored, i) << end[static_cast<std::size_t>(i)];
        }

    const Log counts = order(ChangeCountEvent::TYPE_ID);
    // Both handlers have priority 100, so the number does not settle their order. The expected
    // hard-currency log, with the items in front of the cloud calls, depends on this one.
    EXPECT_LT(indexOf(counts, "SavingSystem.SaveItems@100"),
              indexOf(counts, "SavingSystem.SaveHardToCloud@100"));
}

// Through the game's own saver: the player's experience is stored as it changes, so a restart gives
// it back, and the last levelled-up mark taken off leaves no stored list behind.
TEST_F(SavingTriggers, ThePlayersExperienceAndTheLevelledUpMarksReachTheStore) {
    // Put in before the real saver does anything, so that its writes go to memory.
    auto backend = std::make_shared<Platform::MemorySettingsBackend>();
    Platform::SettingsStore::UseBackend(backend);
    // Takes the place of the recording saver, and does so before saving is switched on, because
    // switching on already stores something.
    Injection::PROGRESS_SAVER = std::make_shared<ClientGameProgressSaver>();
    SwitchOn();
    EntityPtr user =
        Make<UserComponent, SelfComponent, ExperienceComponent, LevelComponent, UserGroupComponent>("user");
    // Set to the final values by hand, as no system here applies the experience event. The event
    // just triggers the save, so 260 is stored and not 260 plus 60.
    user->Get<ExperienceComponent>()->Experience = 260;
    user->Get<LevelComponent>()->Level = 2;
    ChangeExperienceEvent e(60);
    user->SendEvent(e);
    // Checked before the values are read, so that a default given for a missing key could not be
    // taken for a stored one.
    ASSERT_TRUE(Platform::SettingsStore::HasKey("UserExperience"));
    EXPECT_EQ(GameProgressSlots::USER_EXP.GetFromPrefs(), 260);
    EXPECT_EQ(GameProgressSlots::USER_LEVEL.GetFromPrefs(), 2);

    EntityPtr hero = Ecs::CreateEntity("abbess");
    // Set before the mark is added, because adding the mark saves the list immediately and the
    // path has to be there by then.
    hero->ConfigPath = "heroes/abbess";
    hero->Add<HeroLeveledUpMarkComponent>();
    EXPECT_TRUE(Platform::SettingsStore::HasKey("LeveledUpHeroes"));
    hero->RemoveComponent(HeroLeveledUpMarkComponent::TYPE_ID);
    // Once the last marked hero is left out, the key itself is removed; an empty list stored under
    // it would still fail here.
    EXPECT_FALSE(Platform::SettingsStore::HasKey("LeveledUpHeroes"));
    // The backend was set for the whole store and not for this fixture, so it is put back before
    // other tests use the store.
    Platform::SettingsStore::Reset();
}

} // namespace
} // namespace SavingTriggersTest
