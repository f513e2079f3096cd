// The stored progress as the saver writes it: the text of every stored shape, every form read back
// through its key's wrapper, the delete rules, Clear, and a missing source that writes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_statistics.h"
#include "battle/unit_kind_markers.h"
#include "items/calendar_components.h"
#include "items/daily_quest_components.h"
#include "items/economy_components.h"
#include "items/reward_markers.h"
#include "meta/perk_components.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "registry/filler.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/items.h"
#include "services/progress/client_game_progress_saver.h"
#include "tests/support/game_state.h"
#include "tests/support/progress_state.h"
#include "meta/tutorial_progress_components.h"

namespace ProgressSaverTest {
namespace {

using namespace Brevane;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using Platform::SettingsStore;
using TestSupport::MakeUserThing;
using Slots = GameProgressSlots;

constexpr int64_t SOME_TICKS = 638400000000000000LL; // a day in 2024

// Gives each test an empty world, a settings store held in memory and one user entity. The helpers
// build the entities that the saver looks for, and the tests then compare the stored text or the
// values read back from it.
class ProgressSaver : public ::testing::Test {
public:
    // The order matters: the old world is cleared, the ECS data filled and the memory store put in
    // place before the user entity is made. One test also calls this by hand between its cases, so
    // it must be repeatable.
    void SetUp() override {
        TestSupport::ResetGameState();
        EcsCodeGeneratedFiller::FillEcsData();
        backend = std::make_shared<Platform::MemorySettingsBackend>();
        SettingsStore::UseBackend(backend);
        user = TestSupport::MakeProgressUser();
    }
    // The store is static and would otherwise stay on this test's backend, so it is reset along
    // with the world.
    void TearDown() override {
        TestSupport::ResetGameState();
        SettingsStore::Reset();
    }
    // For keys kept as text. Keys kept as numbers are read with GetInt in the tests.
    static std::string Stored(const std::string& key) { return SettingsStore::GetString(key); }
    // Makes an entity with a path that belongs to nobody: it joins neither the user's group nor a
    // hero's.
    static EntityPtr Thing(const std::string& path) {
        EntityPtr thing = Ecs::CreateEntity(path);
        thing->ConfigPath = path;
        return thing;
    }
    // One of the player's heroes in the user's group, with a unit group of its own.
    EntityPtr OwnHero(const std::string& path, int32_t level = 0, int64_t experience = 0) {
        // The hero's unit group is what HeroItem attaches things to, so a hero that is to carry
        // something has to be made here or be given such a group.
        EntityPtr hero = MakeUserThing(user, path, {.level = level, .experience = experience});
        hero->Add<HeroComponent>();
        hero->Add<UnitComponent>();
        hero->Add<UnitGroupComponent>();
        return hero;
    }
    // An equipped unit item in the hero's group.
    static EntityPtr HeroItem(const EntityPtr& hero, const std::string& path, bool equipped = true) {
        // The item joins through a child copy of the hero's group component. The equipped marker
        // added here is a default one that names no slot or group, which is enough for builds but
        // not for telling where a thing is worn.
        EntityPtr item = Thing(path);
        item->Add<UnitItemComponent>();
        if (equipped) item->Add<EquippedComponent>();
        item->AddComponent(hero->Get<UnitGroupComponent>()->CloneAsChildOf());
        return item;
    }
    // The chest path is the same for all quests, since the stored text has no field for it. Rarity
    // sits in a component of its own.
    static EntityPtr DailyQuest(Rarity rarity, int32_t location, EquipmentSlotType slot) {
        EntityPtr quest = Ecs::CreateEntity(std::string("DailyQuest"));
        quest->Add<DailyQuestComponent>(slot, "chests/daily", location);
        quest->Add<RarityComponent>()->Rarity = rarity;
        return quest;
    }

    // Every source of every operation, filled; SaveEverything then writes all 38 keys.
    void MakePlayedState() {
        // The numbers differ from one another and from the defaults wherever possible, so a value
        // stored under the wrong key or left out shows up when it is read back.
        EntityPtr hero = OwnHero("heroes/novice/hero", 4, 900);
        hero->Add<SelectedComponent>();
        hero->Add<HeroTutorialProgressComponent>()->Progress = 3;
        hero->Add<HeroLeveledUpMarkComponent>();
        HeroItem(hero, "items/staff");
        MakeUserThing(user, "items/helm", {.level = 3, .experience = 40, .equipped = true});
        user->Get<LevelComponent>()->Level = 7;
        // This is 2^53 + 1, the smallest positive whole number a double cannot hold. If the value
        // passed through a floating-point number on its way, it would come back changed.
        user->Get<ExperienceComponent>()->Experience = 9007199254740993LL;
        EntityPtr campaign = TestSupport::MakeWonBattleEnd(user);
        campaign->Add<CampaignPossibleBattlesComponent>()->PossibleBattles = {"battles/forest/5"};
        // A perk that is also a reward is an offer. It belongs among the offered perks and must
        // not turn up among the reward items or the run's own perks.
        EntityPtr offered = Thing("perks/shield");
        offered->Add<RewardComponent>();
        offered->Add<PerkComponent>();
        // The run's own perk, in contrast, is equipped on the player and carries the marker for
        // lasting through the campaign. SavePerks is expected to pick it up.
        EntityPtr perk = Thing("perks/mana-max");
        perk->Add<PerkComponent>();
        perk->Add<CampaignPersistentComponent>();
        perk->Add<EquippedComponent>();
        perk->Add<SelfComponent>();
        perk->Add<LevelComponent>()->Level = 1;
        EntityPtr state = Ecs::CreateEntity(std::string("DailyQuestState"));
        auto& daily = *state->Add<DailyQuestStateComponent>();
        daily.DailyQuestState[Rarity::Rare] = {Rarity::Rare, SOME_TICKS, EquipmentSlotType::CHEST};
        // The flags are stored as two numbers, the bits and the length: 0b101 gives 5 under one
        // key and 12 under the other.
        daily.ReachedDailyReward = Ostrum::Utils::BoolArray(0b101, 12);
        daily.DailyRewardLastUpdateTime = SOME_TICKS;
        DailyQuest(Rarity::Rare, 2, EquipmentSlotType::HEAD);
        auto& calendar = *Ecs::CreateEntity(std::string("CalendarState"))->Add<CalendarStateComponent>();
        calendar.LastTakingTime = SOME_TICKS;
        calendar.TakenCount = 2;
        // A new calendar record has a streak of -1, so 0 is a real value here and has to survive
        // the round trip.
        calendar.StreakCount = 0;
    }
    void SaveEverything() {
        saver.SaveCampaignState(CampaignState::CAMPAIGN_WIN_STATS);
        saver.SaveCampaignContinueAvailability();
        saver.SaveTutorialProgress();
        saver.SaveCampaignProgress();
        // This call sets its flag without saving, so it reaches the disk with the next operation
        // that saves.
        saver.SaveFirstCampaignAsCompleted();
        saver.SaveItems();
        saver.SaveUserExperienceAndLevel();
        saver.SaveHeroesExperienceAndLevel();
        saver.SaveHeroSelection();
        saver.SaveCurrentCampaign();
        saver.SaveCurrentMorale();
        saver.SaveCurrentCampaignPerks();
        saver.SaveCurrentCampaignBattles();
        saver.SavePerks();
        saver.SaveCampaignStats();
        saver.SaveBattleStats();
        // Null means that no hero is left out of the list.
        saver.SaveLeveledUpHeroes(nullptr);
        saver.SaveDailyQuests();
        saver.SaveCalendarState();
        saver.SaveActualCampaign();
        saver.SaveUnitToUpgrade(UnitClass::Fighter);
        saver.SaveCampaignRepeatProgress();
        saver.SaveHeroItemBuild("heroes/novice/hero");
        saver.SaveDailyRewardState();
        // No operation writes these two; the next explicit save takes them along.
        Slots::UNLOCKED_LOCATIONS.SetToPrefs(std::vector<int32_t>{0, 1});
        Slots::IS_GOOGLE_SIGN_IN.SetToPrefs(true);
        // Has to stay last: its save is what carries the two values set by hand just above to the
        // disk.
        saver.SetSelectedDifficulty(2);
    }

    // The test keeps its own pointer to the backend so that it can read the number of saves.
    std::shared_ptr<Platform::MemorySettingsBackend> backend;
    EntityPtr user;
    // SetUp does not replace the saver, so the test that rebuilds the world between cases goes on
    // with the same one.
    ClientGameProgressSaver saver;
};

TEST_F(ProgressSaver, ItemListsKeepEveryValueAnEntityHasAndLeaveOutLockedHeroesAndOfferedPerks) {
    saver.SaveItems();
    // An empty list is written as [] and the key stays. That differs from the keys which are
    // deleted when their source is gone.
    EXPECT_EQ(Stored("UserHeroes"), "[]");
    EXPECT_EQ(Stored("UserItems"), "[]");
    EXPECT_EQ(Stored("RewardItems"), "[]");
    EXPECT_EQ(Stored("NewItems"), "[]");

    OwnHero("heroes/novice/hero", 2, 120);
    OwnHero("heroes/locked")->Add<HeroLockedComponent>();
    MakeUserThing(user, "items/sword", {.count = 1, .level = 0}); // level 0 and count 1 are values
    EntityPtr helm = MakeUserThing(user, "items/helm", {.level = 3, .experience = 40, .equipped = true});
    helm->Add<EquipableComponent>();
    helm->Add<NewMarkComponent>();
    // Being in the user's group is not enough to be listed; the thing must also be marked as a
    // user item.
    MakeUserThing(user, "skills/heal")->Remove<UserItemComponent>(); // in the group, no user item
    EntityPtr gold = Thing("rewards/gold");
    gold->Add<RewardComponent>();
    gold->Add<CountComponent>()->Count = 50;
    EntityPtr offered = Thing("perks/shield");
    offered->Add<RewardComponent>();
    offered->Add<PerkComponent>();
    // A thing without a path is skipped and logged, and the rest of the list is still written.
    MakeUserThing(user, "items/nameless")->ConfigPath.reset(); // could never be made again
    const int savesBefore = backend->saveCount;
    Platform::ScopedLogCapture log;
    saver.SaveItems();
    EXPECT_TRUE(
        log.Contains(Platform::LogLevel::Error, "has no configuration path; left out of \"UserItems\""));

    // A field appears only if the entity has the component behind it: the hero has no count, so
    // none is written. The locked hero made above has no entry.
    EXPECT_EQ(Stored("UserHeroes"), "- ConfigPath: heroes/novice/hero\n  Exp: 120\n  Level: 2");
    EXPECT_EQ(Stored("UserItems"), "- ConfigPath: items/sword\n  Count: 1\n  Level: 0\n"
                                   "- ConfigPath: items/helm\n  IsEquipped: true\n  Exp: 40\n  Level: 3");
    EXPECT_EQ(Stored("RewardItems"), "- ConfigPath: rewards/gold\n  Count: 50");
    EXPECT_EQ(Stored("NewItems"), "- items/helm");
    // SaveItems writes four lists here but saves once, so a stop cannot leave one list newer on
    // disk than another.
    EXPECT_EQ(backend->saveCount, savesBefore + 1); // the new marks ride on the one save
}

// What heroes carry outside the user's group is stored under each hero, worn or not; what the
// user's list already holds, the run's perks and pending rewards are not stored twice.
TEST_F(ProgressSaver, ThingsAHeroCarriesAreStoredUnderThatHeroMarkedWhereTheyAreWorn) {
    EntityPtr novice = OwnHero("heroes/novice/hero");
    EntityPtr shaman = OwnHero("heroes/shaman");
    OwnHero("heroes/locked")->Add<HeroLockedComponent>();
    // The item is made without HeroItem's default marker, because being worn has to be stated with
    // the hero's own group. Only such a marker makes the saver write IsEquipped.
    const auto carry = [](const EntityPtr& hero, const std::string& path, int32_t level, bool worn) {
        EntityPtr item = HeroItem(hero, path, false);
        item->Add<GiveableComponent>();
        item->Add<LevelComponent>()->Level = level;
        if (worn) item->Add<EquippedComponent>(EquipmentSlotType::WEAPON, 0, hero->GetShared<UnitGroupComponent>());
        return item;
    };
    carry(novice, "items/equipment/weapon", 3, true);
    carry(novice, "items/equipment/armor", 1, false);
    // Carried by the novice, its equipped marker naming the shaman's group: the novice's, not worn.
    EntityPtr ring = HeroItem(novice, "items/equipment/ring", false);
    ring->Add<GiveableComponent>();
    ring->Add<EquippedComponent>(EquipmentSlotType::ACCESSORY, 0, shaman->GetShared<UnitGroupComponent>());
    carry(shaman, "items/equipment/pet", 2, true);
    // This thing belongs to two lists at once. The user's list wins; if it were stored under the
    // hero as well, a restart would bring it back twice.
    EntityPtr both = carry(novice, "items/sword", 1, true); // the user's too: stored among the user's items
    both->Add<UserItemComponent>();
    both->AddComponent(user->Get<UserGroupComponent>()->CloneAsChildOf());
    carry(novice, "perks/mana-max", 1, true)->Add<PerkComponent>();
    carry(novice, "items/equipment/pending", 1, false)->Add<RewardComponent>();

    saver.SaveItems();
    // The novice carries six things, of which the sword, the perk and the pending reward are left
    // out. The ring has no IsEquipped line because its marker names the shaman's group, and no
    // level because it has no such component. The locked hero carries nothing and gets no entry.
    EXPECT_EQ(Stored("HeroesItems"),
              "heroes/novice/hero:\n"
              "  - ConfigPath: items/equipment/weapon\n    IsEquipped: true\n    Level: 3\n"
              "  - ConfigPath: items/equipment/armor\n    Level: 1\n"
              "  - ConfigPath: items/equipment/ring\n"
              "heroes/shaman:\n"
              "  - ConfigPath: items/equipment/pet\n    IsEquipped: true\n    Level: 2");
    EXPECT_NE(Stored("UserItems").find("items/sword"), std::string::npos);
}

// One stored shape: how to arrange the world, which operation to run, and the exact text then
// expected under the key. Any change to a text here means that progress already stored has a
// different form.
struct GoldenCase {
    const char* name;
    std::function<void(ProgressSaver&)> arrange;
    std::function<void(ClientGameProgressSaver&)> save;
    const char* key;
    const char* text;
};

TEST_F(ProgressSaver, EveryStoredShapeHasItsText) {
    const std::vector<GoldenCase> cases = {
        {"campaign statistics with every counter 0",
         [](ProgressSaver&) {
             // Only the three fields set here are written; counters still at 0 are left out. Whole
             // floats lose their fraction, so 90210.0 becomes 90210, and the type number closes
             // the record.
             auto& s = *Ecs::CreateEntity(std::string("Campaign"))->Add<CampaignStatisticsComponent>();
             s.Time = 412.5f;
             s.HealthPerSecond = 0.25f;
             s.TotalHeal = 90210.0f;
         },
         [](auto& s) { s.SaveCampaignStats(); }, "CampaignStats",
         "Time: 412.5\nHealthPerSecond: 0.25\nTotalHeal: 90210\nTypeId: 36"},
        {"battle statistics",
         [](ProgressSaver&) {
             // BossHealthLeft is not set and keeps its default, so it has no line in the text.
             auto& s = *Ecs::CreateEntity(std::string("Battle"))->Add<BattleStatisticsComponent>();
             s.StartTime = 3.0f;
             s.EndTime = 101.25f;
             s.BossHealth = 40000;
             s.DispelledDebuffsCount = 6;
         },
         [](auto& s) { s.SaveBattleStats(); }, "BattleStats",
         "StartTime: 3\nEndTime: 101.25\nBossHealth: 40000\nDispelledDebuffsCount: 6\nTypeId: 35"},
        {"run data: empty lists and zero numbers left out, inside a list item too",
         [](ProgressSaver&) {
             auto& run = *TestSupport::MakeProgressCampaign(0)->Get<ActualCampaignDataComponent>();
             run.TakenBosses = {"battles/a"};
             run.TakenLocations = {2, 0};
             // The first unit is level 0 and alive, so neither field is written; the second has an
             // empty chat name, which is left out too. Inside the plain list of locations above, 0
             // is an element and stays.
             run.Units = {{"player", "chat/a", 0, false}, {"units/tank", "", 3, true}};
         },
         [](auto& s) { s.SaveActualCampaign(); }, "ActualCampaign",
         "TakenBosses:\n  - battles/a\nTakenLocations:\n  - 2\n  - 0\n"
         "Units:\n  - UnitPath: player\n    ChatNamePath: chat/a\n  - UnitPath: units/tank\n    Level: 3\n   "
         " IsDead: true\n"
         "TypeId: 142"},
        {"campaign progress",
         [](ProgressSaver& f) {
             auto& p = *f.user->Get<CampaignProgressComponent>();
             // The progress per location is left empty and therefore has no line, while the two
             // filled lists are written in full.
             p.MaxDifficultyPerLocation = {2};
             p.UnlockedLocations = {0, 1};
         },
         [](auto& s) { s.SaveCampaignProgress(); }, "CampaignProgress",
         "MaxDifficultyPerLocation:\n  - 2\nUnlockedLocations:\n  - 0\n  - 1\nTypeId: 155"},
        {"repeat progress: map entries of 0 are written",
         [](ProgressSaver& f) {
             // In a map the key already says something, so an entry of 0 is kept, unlike a number
             // field of 0 inside a record.
             f.user->Get<CampaignRepeatProgressComponent>()->RepeatProgress = {{0, 3}, {4, 0}};
         },
         [](auto& s) { s.SaveCampaignRepeatProgress(); }, "RepeatProgress", "0: 3\n4: 0"},
        {"empty repeat progress", [](ProgressSaver&) {}, [](auto& s) { s.SaveCampaignRepeatProgress(); },
         "RepeatProgress", "{}"},
        {"a fresh calendar state: its streak of -1 is what a new record has",
         [](ProgressSaver&) {
             Ecs::CreateEntity(std::string("CalendarState"))->Add<CalendarStateComponent>();
         },
         [](auto& s) { s.SaveCalendarState(); }, "CalendarState", "TypeId: 141"},
        {"a calendar streak of 0 is written",
         [](ProgressSaver&) {
             auto& c = *Ecs::CreateEntity(std::string("CalendarState"))->Add<CalendarStateComponent>();
             c.LastTakingTime = SOME_TICKS;
             c.TakenCount = 2;
             // A field is left out when it equals what a new record has, not simply when it is 0.
             // If this 0 were dropped, reading would put back the -1 of a fresh record.
             c.StreakCount = 0;
         },
         [](auto& s) { s.SaveCalendarState(); }, "CalendarState",
         "LastTakingTime: 638400000000000000\nTakenCount: 2\nStreakCount: 0\nTypeId: 141"},
        {"daily quests",
         [](ProgressSaver&) {
             Ecs::CreateEntity(std::string("DailyQuestState"))->Add<DailyQuestStateComponent>();
             DailyQuest(Rarity::Rare, 2, EquipmentSlotType::HEAD);
             // Location 0 and the SKILL slot are defaults and are left out. The rarity is written
             // even for Common, so the entry is not empty.
             DailyQuest(Rarity::Common, 0, EquipmentSlotType::SKILL);
         },
         [](auto& s) { s.SaveDailyQuests(); }, "DailyQuests",
         "- Rarity: Rare\n  Location: 2\n  RewardType: HEAD\n- Rarity: Common"},
        {"daily-quest timers by rarity name",
         [](ProgressSaver&) {
             auto& d = *Ecs::CreateEntity(std::string("DailyQuestState"))->Add<DailyQuestStateComponent>();
             // Epic is put in first, yet Rare comes first in the text, so the timers do not follow
             // the order of insertion. Epic's unlocking time of 0 and its SKILL slot are left out.
             d.DailyQuestState[Rarity::Epic] = {Rarity::Epic, 0, EquipmentSlotType::SKILL};
             d.DailyQuestState[Rarity::Rare] = {Rarity::Rare, SOME_TICKS, EquipmentSlotType::CHEST};
         },
         [](auto& s) { s.SaveDailyQuests(); }, "DailyQuestsTimers",
         "Rare:\n  Rarity: Rare\n  UnlockingTime: 638400000000000000\n  RewardType: CHEST\nEpic:\n  Rarity: "
         "Epic"},
        {"tutorial progress of every own hero, 0 included",
         [](ProgressSaver& f) {
             // The heroes are made in reverse to show that the text is sorted by path. The third
             // hero is outside the user's group and must not appear.
             f.OwnHero("heroes/b")->Add<HeroTutorialProgressComponent>();
             f.OwnHero("heroes/a")->Add<HeroTutorialProgressComponent>()->Progress = 3;
             Thing("heroes/foreign")->Add<HeroTutorialProgressComponent>()->Progress = 1;
         },
         [](auto& s) { s.SaveTutorialProgress(); }, "TutorialProgress", "heroes/a: 3\nheroes/b: 0"},
        {"hero levels", [](ProgressSaver& f) { f.OwnHero("heroes/a", 2, 120); },
         [](auto& s) { s.SaveHeroesExperienceAndLevel(); }, "HeroesLevel", "heroes/a: 2"},
        {"hero experience", [](ProgressSaver& f) { f.OwnHero("heroes/a", 2, 120); },
         [](auto& s) { s.SaveHeroesExperienceAndLevel(); }, "HeroesExperience", "heroes/a: 120"},
        {"passed battles in order",
         [](ProgressSaver&) {
             // Passed battles are a list and keep their order: b stays before a, where a map would
             // have sorted them.
             TestSupport::MakeProgressCampaign(1)->Get<CampaignLevelsPoolComponent>()->PassedLevels = {
                 "battles/b", "battles/a"};
         },
         [](auto& s) { s.SaveCurrentCampaign(); }, "PassedCampaignLevels", "- battles/b\n- battles/a"},
        {"offered battles",
         [](ProgressSaver&) {
             // The offer needs no campaign around it; an entity with possible battles and a level
             // is enough to be found.
             EntityPtr offer = Ecs::CreateEntity(std::string("Offer"));
             offer->Add<CampaignPossibleBattlesComponent>()->PossibleBattles = {"battles/x", "battles/y"};
             offer->Add<LevelComponent>();
         },
         [](auto& s) { s.SaveCurrentCampaignBattles(); }, "CurrentRandomedBattles",
         "- battles/x\n- battles/y"},
        {"offered perks",
         [](ProgressSaver&) {
             EntityPtr perk = Thing("perks/shield");
             perk->Add<RewardComponent>();
             perk->Add<PerkComponent>();
         },
         [](auto& s) { s.SaveCurrentCampaignPerks(); }, "CurrentRandomedPerks", "- perks/shield"},
        {"campaign perks equipped on the player",
         [](ProgressSaver&) {
             // Without a campaign SavePerks would delete the key instead of writing it, so one is
             // made first.
             TestSupport::MakeProgressCampaign(0);
             EntityPtr perk = Thing("perks/mana-max");
             perk->Add<PerkComponent>();
             perk->Add<CampaignPersistentComponent>();
             perk->Add<EquippedComponent>();
             perk->Add<SelfComponent>();
             perk->Add<LevelComponent>()->Level = 1;
             // A perk with none of the equipped or campaign markers; the expected text shows that
             // it is left out.
             Thing("perks/unequipped")->Add<PerkComponent>();
         },
         [](auto& s) { s.SavePerks(); }, "CampaignPerks",
         "- ConfigPath: perks/mana-max\n  IsEquipped: true\n  Level: 1"},
        {"levelled-up heroes",
         [](ProgressSaver& f) { f.OwnHero("heroes/a")->Add<HeroLeveledUpMarkComponent>(); },
         [](auto& s) { s.SaveLeveledUpHeroes(nullptr); }, "LeveledUpHeroes", "- heroes/a"},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest calls these two once around the whole test, so they are called by hand to give
        // each case a clean world and an empty store. Otherwise entities of an earlier case would
        // show up in the next text.
        TearDown();
        SetUp();
        c.arrange(*this);
        c.save(saver);
        EXPECT_EQ(Stored(c.key), c.text);
    }
}

TEST_F(ProgressSaver, EveryFormReadsBackThroughItsWrapper) {
    // Catches a source missing from the played state: the operation for it would log an error and
    // store nothing.
    Platform::ScopedLogCapture log;
    MakePlayedState();
    SaveEverything();
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
    // Reading starts from the saved values, so anything set but not saved would be missing in the
    // checks below.
    SettingsStore::Reload(); // what reached the disk

    // The forms as stored.
    EXPECT_EQ(SettingsStore::GetInt("IsFirstCampaignCompleted"), 1);
    EXPECT_EQ(SettingsStore::GetInt("CampaignState"), 4);
    EXPECT_EQ(SettingsStore::GetInt("CurrentRandomedUnitClass"), static_cast<int32_t>(UnitClass::Fighter));
    EXPECT_EQ(Stored("UserExperience"), "9007199254740993");
    EXPECT_EQ(Stored("DailyRewardUpdateTime"), "638400000000000000");
    EXPECT_EQ(SettingsStore::GetInt("DailyRewardCount_data"), 0b101);
    EXPECT_EQ(SettingsStore::GetInt("DailyRewardCount_length"), 12);

    // ... and read back.
    EXPECT_EQ(Slots::SELECTED_HERO.GetFromPrefs(), "heroes/novice/hero");
    EXPECT_EQ(Slots::CAMPAIGN_CURRENT_LOCATION.GetFromPrefs(), 2);
    EXPECT_EQ(Slots::CAMPAIGN_CURRENT_LEVEL.GetFromPrefs(), 3);
    EXPECT_EQ(Slots::CAMPAIGN_CURRENT_MORALE.GetFromPrefs(), 4);
    EXPECT_EQ(Slots::USER_LEVEL.GetFromPrefs(), 7);
    EXPECT_EQ(Slots::SELECTED_DIFFICULTY.GetFromPrefs(), 2);
    EXPECT_EQ(Slots::REACHED_DAILY_REWARD.GetFromPrefs(), Ostrum::Utils::BoolArray(0b101, 12));
    EXPECT_EQ(Slots::DAILY_REWARD_LAST_UPDATE_TIME.GetFromPrefs(), Utils::DateTime{SOME_TICKS});
    EXPECT_EQ(Slots::USER_EXP.GetFromPrefs(), 9007199254740993LL);
    EXPECT_TRUE(Slots::IS_FIRST_CAMPAIGN_COMPLETED.GetFromPrefs());
    EXPECT_TRUE(Slots::CONTINUE_CAMPAIGN_AVAILABILITY.GetFromPrefs());
    EXPECT_EQ(Slots::CAMPAIGN_CURRENT_DIFFICULTY.GetFromPrefs(), 1);
    EXPECT_EQ(Slots::CAMPAIGN_STATE.GetFromPrefs(), CampaignState::CAMPAIGN_WIN_STATS);
    const auto progress = Slots::CAMPAIGN_PROGRESS.GetFromPrefs();
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->MaxProgressOnLocation, (std::vector<int32_t>{9, 6, 3}));
    EXPECT_EQ(progress->UnlockedLocations, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(*Slots::REPEAT_PROGRESS.GetFromPrefs(), (std::map<int32_t, int32_t>{{0, 3}, {1, 2}, {2, 1}}));
    EXPECT_EQ(*Slots::TUTORIAL_PROGRESS.GetFromPrefs(),
              (std::map<std::string, int32_t>{{"heroes/novice/hero", 3}}));
    EXPECT_EQ(*Slots::HEROES_LEVEL.GetFromPrefs(),
              (std::map<std::string, int32_t>{{"heroes/novice/hero", 4}}));
    EXPECT_EQ(*Slots::HEROES_EXP.GetFromPrefs(),
              (std::map<std::string, int64_t>{{"heroes/novice/hero", 900}}));
    EXPECT_EQ(*Slots::HEROES_BUILDS.GetFromPrefs(),
              (HeroesBuildsMap{{"heroes/novice/hero", {"items/staff"}}}));
    // The saver's own reader must agree with the key's wrapper, as the next hero build starts from
    // what it returns.
    EXPECT_EQ(*saver.HeroesBuilds(), (HeroesBuildsMap{{"heroes/novice/hero", {"items/staff"}}}));
    const auto heroes = Slots::USER_HEROES.GetFromPrefs();
    ASSERT_EQ(heroes->size(), 1u);
    EXPECT_EQ((*heroes)[0].ConfigPath, "heroes/novice/hero");
    EXPECT_EQ((*heroes)[0].Level, 4);
    EXPECT_EQ((*heroes)[0].Exp, 900);
    // A missing count comes back as no value, not as 0 or 1.
    EXPECT_EQ((*heroes)[0].Count, std::nullopt);
    const auto items = Slots::USER_ITEMS.GetFromPrefs();
    ASSERT_EQ(items->size(), 1u);
    EXPECT_TRUE((*items)[0].IsEquipped);
    EXPECT_FALSE((*items)[0].IsReward);
    EXPECT_EQ((*items)[0].Level, 3);
    EXPECT_TRUE(Slots::REWARD_ITEMS.GetFromPrefs()->empty()); // the offered perk is no reward item
    const auto perks = Slots::CAMPAIGN_PERKS.GetFromPrefs();
    ASSERT_EQ(perks->size(), 1u);
    EXPECT_EQ((*perks)[0].ConfigPath, "perks/mana-max");
    const auto run = Slots::ACTUAL_CAMPAIGN.GetFromPrefs();
    ASSERT_EQ(run->Units.size(), 4u);
    EXPECT_TRUE(run->Units[2].IsDead);
    EXPECT_EQ(run->Units[3].ChatNamePath, "chat/names/3");
    EXPECT_EQ(run->TakenPerks, (std::vector<std::string>{"perks/mana-max", "perks/shield"}));
    EXPECT_EQ(run->RerollCount, 1);
    EXPECT_EQ(*Slots::LEVELED_UP_HEROES.GetFromPrefs(), std::vector<std::string>{"heroes/novice/hero"});
    EXPECT_EQ(Slots::PASSED_LEVELS.GetFromPrefs()->size(), 4u);
    // The list is there but empty, because no thing in the played state has the new mark.
    EXPECT_TRUE(Slots::NEW_ITEMS.GetFromPrefs()->empty());
    EXPECT_EQ(*Slots::UNLOCKED_LOCATIONS.GetFromPrefs(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(*Slots::CURRENT_RANDOMED_PERKS.GetFromPrefs(), std::vector<std::string>{"perks/shield"});
    EXPECT_EQ(*Slots::CURRENT_RANDOMED_BATTLES.GetFromPrefs(), std::vector<std::string>{"battles/forest/5"});
    EXPECT_EQ(Slots::CURRENT_RANDOMED_UNIT_CLASS.GetFromPrefs(), UnitClass::Fighter);
    const auto campaignStats = Slots::CAMPAIGN_STATS.GetFromPrefs();
    EXPECT_EQ(campaignStats->Time, 412.5f);
    EXPECT_EQ(campaignStats->DeadUnitsCount, 1);
    const auto battleStats = Slots::BATTLE_STATS.GetFromPrefs();
    EXPECT_EQ(battleStats->EndTime, 101.25f);
    EXPECT_EQ(battleStats->BossHealth, 40000);
    const auto quests = Slots::DAILY_QUESTS.GetFromPrefs();
    ASSERT_EQ(quests->size(), 1u);
    EXPECT_EQ((*quests)[0].Rarity, Rarity::Rare);
    EXPECT_EQ((*quests)[0].Location, 2);
    EXPECT_EQ((*quests)[0].RewardType, EquipmentSlotType::HEAD);
    const auto timers = Slots::DAILY_QUESTS_TIMERS.GetFromPrefs();
    // Asserted before the lookups, because at() throws when the entry is missing.
    ASSERT_EQ(timers->count(Rarity::Rare), 1u);
    EXPECT_EQ(timers->at(Rarity::Rare).UnlockingTime, SOME_TICKS);
    EXPECT_EQ(timers->at(Rarity::Rare).RewardType, EquipmentSlotType::CHEST);
    const auto calendar = Slots::CALENDAR_STATE.GetFromPrefs();
    EXPECT_EQ(calendar->LastTakingTime, SOME_TICKS);
    EXPECT_EQ(calendar->TakenCount, 2);
    EXPECT_EQ(calendar->StreakCount, 0); // not the -1 of a fresh state
    EXPECT_TRUE(Slots::IS_GOOGLE_SIGN_IN.GetFromPrefs());
}

TEST_F(ProgressSaver, ReadingIgnoresKeysARecordLacksAndKeepsANewRecordsValuesForMissingOnes) {
    // The bracketed list form is not what the saver writes, but it has to be read as well. The
    // field the record does not know is skipped without spoiling the rest, and lists that are not
    // mentioned stay empty.
    SettingsStore::SetString("ActualCampaign", "TakenBosses: [battles/a]\nRetiredField: 3\nTypeId: 142");
    const auto run = Slots::ACTUAL_CAMPAIGN.GetFromPrefs();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->TakenBosses, std::vector<std::string>{"battles/a"});
    EXPECT_TRUE(run->TakenPerks.empty());
    // The streak is missing here, so it keeps the -1 that a new record starts with.
    SettingsStore::SetString("CalendarState", "TakenCount: 1\nTypeId: 141");
    EXPECT_EQ(Slots::CALENDAR_STATE.GetFromPrefs()->StreakCount, -1);
    // An unknown field inside a list item is ignored in the same way, and the item is still read.
    SettingsStore::SetString("UserItems", "- ConfigPath: items/sword\n  Socket: 2\n");
    EXPECT_EQ(Slots::USER_ITEMS.GetFromPrefs()->at(0).ConfigPath, "items/sword");
    SettingsStore::SetString("CampaignStats", "  \n");
    EXPECT_FALSE(Slots::CAMPAIGN_STATS.GetFromPrefs()); // blank text is no value
}

TEST_F(ProgressSaver, AnAbsentSourceDeletesItsKeysAndTheDeletionIsSaved) {
    struct Case {
        const char* name;
        std::function<void(ClientGameProgressSaver&)> save;
        std::vector<std::string> keys;
    };
    // The fixture makes just the user, so the source is absent in each case without anything
    // having to be removed.
    const std::vector<Case> cases = {
        {"no campaign: the campaign keys and both offers",
         [](auto& s) { s.SaveCurrentCampaign(); },
         {"CampaignCurrentLevel", "PassedCampaignLevels", "CampaignCurrentLocation",
          "CampaignCurrentDifficulty", "CurrentRandomedPerks", "CurrentRandomedBattles"}},
        {"no campaign: the advert continue",
         [](auto& s) { s.SaveCampaignContinueAvailability(); },
         {"ContinueCampaignAvailability"}},
        {"no morale", [](auto& s) { s.SaveCurrentMorale(); }, {"CampaignCurrentMorale"}},
        {"no perk on offer", [](auto& s) { s.SaveCurrentCampaignPerks(); }, {"CurrentRandomedPerks"}},
        {"no battle offer", [](auto& s) { s.SaveCurrentCampaignBattles(); }, {"CurrentRandomedBattles"}},
        {"no campaign: the campaign perks", [](auto& s) { s.SavePerks(); }, {"CampaignPerks"}},
        {"no levelled-up hero", [](auto& s) { s.SaveLeveledUpHeroes(nullptr); }, {"LeveledUpHeroes"}},
        {"no daily-quest state and no quest",
         [](auto& s) { s.SaveDailyQuests(); },
         {"DailyQuestsTimers", "DailyQuests"}},
        {"no calendar state", [](auto& s) { s.SaveCalendarState(); }, {"CalendarState"}},
        {"no run data", [](auto& s) { s.SaveActualCampaign(); }, {"ActualCampaign"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Any text will do here, because an operation that deletes a key has no need to read it.
        for (const std::string& key : c.keys)
            SettingsStore::SetString(key, "- kept");
        // Guards against an operation that empties the whole store instead of deleting its own
        // keys.
        SettingsStore::SetString("Unrelated", "kept");
        // The keys must be on disk first. Only then does the reload after the operation show
        // whether the deletion was saved too, since an unsaved one would bring the keys back.
        SettingsStore::Save();
        c.save(saver);
        SettingsStore::Reload();
        for (const std::string& key : c.keys)
            EXPECT_FALSE(SettingsStore::HasKey(key)) << key;
        EXPECT_TRUE(SettingsStore::HasKey("Unrelated"));
    }
}

TEST_F(ProgressSaver, AMissingSourceEntityWritesNothingAndIsLogged) {
    struct Case {
        // The name is more than a label: the logged error has to begin with it, followed by "found
        // no".
        const char* name;
        std::function<void(ClientGameProgressSaver&)> save;
    };
    const std::vector<Case> cases = {
        {"SaveCampaignProgress", [](auto& s) { s.SaveCampaignProgress(); }},
        {"SaveItems", [](auto& s) { s.SaveItems(); }},
        {"SaveUserExperienceAndLevel", [](auto& s) { s.SaveUserExperienceAndLevel(); }},
        {"SaveCampaignRepeatProgress", [](auto& s) { s.SaveCampaignRepeatProgress(); }},
        {"SaveHeroSelection", [](auto& s) { s.SaveHeroSelection(); }},
        {"SaveCampaignStats", [](auto& s) { s.SaveCampaignStats(); }},
        {"SaveBattleStats", [](auto& s) { s.SaveBattleStats(); }},
        {"SaveHeroItemBuild", [](auto& s) { s.SaveHeroItemBuild("heroes/novice/hero"); }},
        {"SaveDailyRewardState", [](auto& s) { s.SaveDailyRewardState(); }},
    };
    // The store is filled first, so an operation that wrote an empty value in place of the real
    // one would be noticed.
    MakePlayedState();
    SaveEverything();
    // Removes the sources one kind after another: the user, the heroes, both statistics and the
    // daily state. The operations listed above then have nothing to read from.
    Ecs::RemoveEntity(user);
    for (const auto& node : Ecs::NodesOf<Nodes::RewardSystem_PlayerThingNode>())
        if (node->GetEntity().Has<HeroComponent>()) Ecs::RemoveEntity(node->EntityPtr());
    for (const auto& node : Ecs::NodesOf<Nodes::BattleStatisticsSystem_CampaignStatisticsNode>())
        Ecs::RemoveEntity(node->EntityPtr());
    for (const auto& node : Ecs::NodesOf<Nodes::BattleStatisticsSystem_BattleStatisticsNode>())
        Ecs::RemoveEntity(node->EntityPtr());
    for (const auto& node : Ecs::NodesOf<Nodes::DailyQuestSystem_DailyQuestStateNode>())
        Ecs::RemoveEntity(node->EntityPtr());
    // Taken after the removals, so anything written while entities went away is not blamed on an
    // operation.
    const Platform::SettingsMap stored = SettingsStore::Values();
    const int saves = backend->saveCount;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::ScopedLogCapture log;
        c.save(saver);
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, std::string(c.name) + " found no")) << c.name;
        // The whole store is compared and not just one key, so a write to any other key would fail
        // as well.
        EXPECT_EQ(SettingsStore::Values(), stored);
        EXPECT_EQ(backend->saveCount, saves);
    }
}

TEST_F(ProgressSaver, EveryOperationSavesOnceButTheFirstCampaignFlagAndClear) {
    // Every source has to exist, because an operation that finds none returns without saving and
    // would break the count.
    MakePlayedState();
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"SaveCampaignState", [&] { saver.SaveCampaignState(CampaignState::BATTLE); }},
        {"SaveCampaignContinueAvailability", [&] { saver.SaveCampaignContinueAvailability(); }},
        {"SaveTutorialProgress", [&] { saver.SaveTutorialProgress(); }},
        {"SaveCampaignProgress", [&] { saver.SaveCampaignProgress(); }},
        {"SaveItems", [&] { saver.SaveItems(); }},
        {"SaveUserExperienceAndLevel", [&] { saver.SaveUserExperienceAndLevel(); }},
        {"SaveHeroesExperienceAndLevel", [&] { saver.SaveHeroesExperienceAndLevel(); }},
        {"SaveHeroSelection", [&] { saver.SaveHeroSelection(); }},
        {"SaveCurrentCampaign", [&] { saver.SaveCurrentCampaign(); }},
        {"SaveCurrentMorale", [&] { saver.SaveCurrentMorale(); }},
        {"SaveCurrentCampaignPerks", [&] { saver.SaveCurrentCampaignPerks(); }},
        {"SaveCurrentCampaignBattles", [&] { saver.SaveCurrentCampaignBattles(); }},
        {"SavePerks", [&] { saver.SavePerks(); }},
        {"SaveCampaignStats", [&] { saver.SaveCampaignStats(); }},
        {"SaveBattleStats", [&] { saver.SaveBattleStats(); }},
        {"SaveLeveledUpHeroes", [&] { saver.SaveLeveledUpHeroes(nullptr); }},
        {"SaveDailyQuests", [&] { saver.SaveDailyQuests(); }},
        {"SaveCalendarState", [&] { saver.SaveCalendarState(); }},
        {"SaveItemsWithNewMark", [&] { saver.SaveItemsWithNewMark(); }},
        {"SaveActualCampaign", [&] { saver.SaveActualCampaign(); }},
        {"SaveUnitToUpgrade", [&] { saver.SaveUnitToUpgrade(UnitClass::Tank); }},
        {"SaveCampaignRepeatProgress", [&] { saver.SaveCampaignRepeatProgress(); }},
        {"SaveHeroItemBuild", [&] { saver.SaveHeroItemBuild("heroes/novice/hero"); }},
        {"SaveDailyRewardState", [&] { saver.SaveDailyRewardState(); }},
        {"SetSelectedDifficulty", [&] { saver.SetSelectedDifficulty(1); }},
    };
    for (const auto& [name, run] : operations) {
        // Counted afresh for each operation, so one that saves twice or not at all is named by
        // itself and does not disturb the next.
        const int before = backend->saveCount;
        run();
        EXPECT_EQ(backend->saveCount, before + 1) << name;
    }
    const int before = backend->saveCount;
    saver.SaveFirstCampaignAsCompleted();
    EXPECT_EQ(backend->saveCount, before);
    // The flag can be read at once because it is set in memory; the reload below discards it, as
    // nothing has saved it.
    EXPECT_TRUE(Slots::IS_FIRST_CAMPAIGN_COMPLETED.GetFromPrefs());
    SettingsStore::Reload();
    EXPECT_FALSE(Slots::IS_FIRST_CAMPAIGN_COMPLETED.HasValue()); // it waits for the next explicit save
}

TEST_F(ProgressSaver, ClearKeepsItsFourKeysAndLeavesTheDiskAsItWas) {
    MakePlayedState();
    SaveEverything();
    // Only the key names are collected, since the test is about which keys remain and not about
    // their values.
    std::set<std::string> before;
    for (const auto& [key, value] : SettingsStore::Values())
        before.insert(key);
    EXPECT_EQ(before.size(), 39u); // 38 keys, the flag set as two
    const int saves = backend->saveCount;

    saver.Clear();
    std::set<std::string> after;
    for (const auto& [key, value] : SettingsStore::Values())
        after.insert(key);
    EXPECT_EQ(after, (std::set<std::string>{"IsFirstCampaignCompleted", "LeveledUpHeroes",
                                            "UnlockedLocations", "IsGoogleSignIn"}));
    // The flag set is stored under two keys, and it counts as gone only if its wrapper finds no
    // value.
    EXPECT_FALSE(Slots::REACHED_DAILY_REWARD.HasValue());
    EXPECT_EQ(backend->saveCount, saves);
    // Clear works in memory alone, so reloading brings all 39 keys back.
    SettingsStore::Reload();
    EXPECT_EQ(SettingsStore::Values().size(), before.size()); // only the next explicit save makes it durable
}

TEST_F(ProgressSaver, AHeroBuildReplacesOnlyThatHerosEntry) {
    EntityPtr novice = OwnHero("heroes/novice/hero");
    EntityPtr shaman = OwnHero("heroes/shaman");
    HeroItem(novice, "items/staff");
    HeroItem(novice, "items/ring", false);                        // not equipped
    HeroItem(novice, "skills/heal")->Remove<UnitItemComponent>(); // equipped, no unit item
    HeroItem(shaman, "items/totem");
    saver.SaveHeroItemBuild("heroes/novice/hero");
    saver.SaveHeroItemBuild("heroes/shaman");
    // Of the novice's three things only the staff is both equipped and a unit item. Saving the
    // shaman's build afterwards must leave the novice's entry as it was.
    EXPECT_EQ(Stored("HeroesBuilds"),
              "heroes/novice/hero:\n  - items/staff\nheroes/shaman:\n  - items/totem");

    // The build is made anew from what the hero wears now, so it holds the staff and the helm, not
    // just the addition.
    HeroItem(novice, "items/helm");
    saver.SaveHeroItemBuild("heroes/novice/hero");
    EXPECT_EQ(*saver.HeroesBuilds(), (HeroesBuildsMap{{"heroes/novice/hero", {"items/staff", "items/helm"}},
                                                      {"heroes/shaman", {"items/totem"}}}));

    // Takes everything off the shaman. The hero is a member of its own group and is passed over.
    for (const auto& member : OstrumEcs::EcsGroupController::MembersOf(*shaman->Get<UnitGroupComponent>()))
        if (member != shaman) member->Remove<EquippedComponent>();
    saver.SaveHeroItemBuild("heroes/shaman");
    // A hero wearing nothing keeps an entry with an empty list, so the stored build says "nothing"
    // and not "unknown".
    EXPECT_EQ(saver.HeroesBuilds()->at("heroes/shaman"), std::vector<std::string>{});
    EXPECT_EQ(saver.HeroesBuilds()->at("heroes/novice/hero").size(), 2u);
}

TEST_F(ProgressSaver, LevelledUpHeroesLeaveOutTheExceptedOneAndTheLastOneDeletesTheKey) {
    EntityPtr a = OwnHero("heroes/a");
    EntityPtr b = OwnHero("heroes/b");
    a->Add<HeroLeveledUpMarkComponent>();
    b->Add<HeroLeveledUpMarkComponent>();
    saver.SaveLeveledUpHeroes(nullptr);
    EXPECT_EQ(Stored("LeveledUpHeroes"), "- heroes/a\n- heroes/b");
    // The excepted hero still has its mark, yet it is left out of the text.
    saver.SaveLeveledUpHeroes(a);
    EXPECT_EQ(Stored("LeveledUpHeroes"), "- heroes/b");
    a->Remove<HeroLeveledUpMarkComponent>();
    // The first hero has lost its mark and the second is excepted, so nobody is left. The key is
    // then deleted and not written as an empty list.
    saver.SaveLeveledUpHeroes(b);
    EXPECT_FALSE(SettingsStore::HasKey("LeveledUpHeroes"));
}

TEST_F(ProgressSaver, StoredTextThatDoesNotReadGivesNoBuildsAndABuildStartsAfresh) {
    // The bracket is never closed, so the text cannot be read at all.
    SettingsStore::SetString("HeroesBuilds", "heroes/a: [unclosed");
    Platform::ScopedLogCapture log;
    EXPECT_FALSE(saver.HeroesBuilds());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "\"HeroesBuilds\" does not read"));
    HeroItem(OwnHero("heroes/b"), "items/totem");
    // Saving does not fail on the unreadable text: it starts from an empty map and overwrites it,
    // so afterwards only this hero has a build.
    saver.SaveHeroItemBuild("heroes/b");
    EXPECT_EQ(*saver.HeroesBuilds(), (HeroesBuildsMap{{"heroes/b", {"items/totem"}}}));
}

TEST_F(ProgressSaver, ADailyResetTimeOutsideTheCalendarIsNotStoredSoTheNextLoadStillReads) {
    auto& daily = *Ecs::CreateEntity(std::string("DailyQuestState"))->Add<DailyQuestStateComponent>();
    // A good time is stored first, so the loop can show that a bad one leaves it in place.
    daily.DailyRewardLastUpdateTime = SOME_TICKS;
    saver.SaveDailyRewardState();
    // Set after the first save, so this flag reaches the store only if the saves in the loop still
    // write the flags although they refuse the time.
    daily.ReachedDailyReward.Set(3, true);
    // The two values lie just outside either end of the allowed range.
    for (const int64_t bad : {int64_t{-1}, Utils::DateTime::MAX_TICKS + 1}) {
        daily.DailyRewardLastUpdateTime = bad;
        Platform::ScopedLogCapture log;
        saver.SaveDailyRewardState();
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "no date and time"));
        EXPECT_EQ(Slots::DAILY_REWARD_LAST_UPDATE_TIME.GetFromPrefs(), Utils::DateTime{SOME_TICKS});
        EXPECT_TRUE(Slots::REACHED_DAILY_REWARD.GetFromPrefs().Get(3));
    }
    // Having no time is different from having a bad one: it is stored as empty text and reads back
    // as no value, so the old time is replaced.
    daily.DailyRewardLastUpdateTime.reset();
    saver.SaveDailyRewardState();
    EXPECT_EQ(Stored("DailyRewardUpdateTime"), "");
    EXPECT_EQ(Slots::DAILY_REWARD_LAST_UPDATE_TIME.GetFromPrefs(), std::nullopt);
}

} // namespace
} // namespace ProgressSaverTest
