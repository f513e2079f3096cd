// The shipped game started again on what it saved, as a phone's restart does: the player's
// possessions, where they were worn, and the pending rewards come back as they were, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "interfaces/api/campaign_state.h"
#include "interfaces/injection.h"
#include "items/item_types.h"
#include "items/saved_item_data.h"
#include "battle/end_battle_system.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "ecs/group.h"
#include "items/economy_components.h"
#include "items/equipment_components.h"
#include "items/group_components.h"
#include "items/item_events.h"
#include "items/ownership_components.h"
#include "items/reward_events.h"
#include "items/reward_markers.h"
#include "items/reward_system.h"
#include "meta/campaign_components.h"
#include "meta/campaign_events.h"
#include "meta/campaign_system.h"
#include "meta/perk_selected_event.h"
#include "meta/hero_components.h"
#include "meta/hero_selection_system.h"
#include "meta/level_components.h"
#include "meta/perk_components.h"
#include "platform/settings_store.h"
#include "registry/nodes/meta.h"
#include "meta/progress_keys.h"
#include "registry/nodes/items.h"
#include "registry/nodes/ui_screens.h"
#include "tests/support/battle_harness.h"
#include "tests/support/campaign_runs.h"
#include "ui/screens/campaign_battle_lose_ui_controller.h"
#include "ui/screens/battle_win_ui_controller.h"
#include "ui/screens/boss_selection_events.h"
#include "ui/screens/continue_campaign_screen.h"
#include "ui/screens/screen_components.h"
#include "ui/screens/units_upgrade_screen.h"

namespace ProgressRestartTest {
namespace {

using Brevane::CampaignSystem;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using TestSupport::BattleHarness;

// These paths both create entities and are compared with ConfigPath, so they must name shipped
// records exactly.
constexpr const char* NOVICE = "heroes/novice/hero";
constexpr const char* SHAMAN = "heroes/shaman/hero";
constexpr const char* WEAPON = "items/equipment/weapon/weapon-a-common";
constexpr const char* ARMOR = "items/equipment/armor/armor-a-epic";
constexpr const char* ACCESSORY = "items/equipment/accessory/accessory-a-rare";

// Steps the game frame by frame until the condition holds or the given game time is used up. The
// condition is checked before each step, so one that already holds costs no frame, and once more
// at the end, so one that turns true in the last step still counts. It can therefore be asked
// twice in a row and must have no side effects. The limit counts whole frames of game time, not
// wall-clock time.
bool StepUntil(BattleHarness& game, const std::function<bool()>& done, float seconds = 20.0f) {
    for (int frames = 0; frames < static_cast<int>(seconds / BattleHarness::FRAME) && !done(); ++frames) game.Step();
    return done();
}

// Finds a hero by its path among the player's things and returns the first match, or null when the
// player has no such hero. Callers have to test for null before using it.
EntityPtr OwnHero(const std::string& path) {
    for (const auto& node : Ecs::NodesOf<Brevane::Nodes::EquipmentSystem_UserGaveItemNode>())
        if (node->GetEntity().Has<Brevane::HeroComponent>() && node->GetEntity().ConfigPath == path)
            return node->EntityPtr();
    return nullptr;
}

// A thing of a shipped record handed to the player as a reward is: to the selected hero.
EntityPtr HandOver(const std::string& path, int32_t level) {
    // The level is set before the event goes out, so whoever handles the event already sees it.
    // The record behind the path must have a LevelComponent, because the pointer is used
    // unchecked.
    const EntityPtr thing = Brevane::Injection::CONFIG_SERVICE->CreateEntity(path);
    thing->Get<Brevane::LevelComponent>()->Level = level;
    thing->SendEvent(Brevane::AutoGiveEvent{});
    return thing;
}

// The event carries the hero's own shared group, which is how the handler learns who wears the
// thing. The slot is not chosen here, and the hero must already have a UnitGroupComponent.
void Wear(const EntityPtr& thing, const EntityPtr& hero) {
    thing->SendEvent(Brevane::EquipEvent(hero->GetShared<Brevane::UnitGroupComponent>()));
}

// What a hero carries: path, level and the slot type it is worn in (none when only carried).
using Carried = std::tuple<std::string, int32_t, std::optional<Brevane::EquipmentSlotType>>;
// Walks the members of the hero's unit group and describes the equipment among them. A hero that
// is not found gives the same empty list as one carrying nothing, so a test comparing two of these
// lists should first check that one has the expected size.
std::vector<Carried> CarriedBy(const std::string& heroPath) {
    std::vector<Carried> things;
    const EntityPtr hero = OwnHero(heroPath);
    if (!hero) return things;
    const auto& group = *hero->Get<Brevane::UnitGroupComponent>();
    for (const EntityPtr& member : OstrumEcs::EcsGroupController::MembersOf(group)) {
        // The hero is a member of its own group and has to be skipped. Perks share the group too,
        // but they belong to the run and not to the possessions compared here.
        if (member == hero || !member->Has<Brevane::EquipmentComponent>() || member->Has<Brevane::PerkComponent>())
            continue;
        const auto* worn = member->Get<Brevane::EquippedComponent>();
        std::optional<Brevane::EquipmentSlotType> slot;
        // An equipped marker counts as worn here just when its parent group is this hero's group.
        // A marker that names another group leaves the slot empty, so the thing is listed as
        // merely carried.
        if (worn && worn->GroupParent && worn->GroupParent->GroupId == group.GroupId) slot = worn->Slot.SlotType;
        things.emplace_back(member->ConfigPath.value_or(""), member->Get<Brevane::LevelComponent>()->Level, slot);
    }
    // The order of group members may differ between two starts, so the list is sorted by path,
    // then level, then slot. An empty slot sorts before a filled one.
    std::sort(things.begin(), things.end());
    return things;
}

using Pending = std::tuple<std::string, int64_t, int32_t>;
// Lists the rewards still waiting, sorted so that two starts can be compared directly. A missing
// count or level becomes -1, which keeps it apart from a real 0: a weapon of level 2 without a
// count reads as {WEAPON, -1, 2}. A reward that came back twice would appear twice and break the
// comparison.
std::vector<Pending> PendingRewards() {
    std::vector<Pending> rewards;
    for (const auto& node : Ecs::NodesOf<Brevane::Nodes::RewardSystem_RewardItemNode>()) {
        const auto& reward = node->GetEntity();
        const auto* count = reward.Get<Brevane::CountComponent>();
        const auto* level = reward.Get<Brevane::LevelComponent>();
        rewards.emplace_back(reward.ConfigPath.value_or(""), count ? count->Count : -1, level ? level->Level : -1);
    }
    std::sort(rewards.begin(), rewards.end());
    return rewards;
}

// Gives the count of the player's thing with this path, or -1 when there is none or it has no
// count. With several matches the last one's count is returned, not their sum.
int64_t Held(const std::string& path) {
    int64_t held = -1;
    for (const auto& node : Ecs::NodesOf<Brevane::Nodes::EquipmentSystem_UserGaveItemNode>())
        if (node->GetEntity().ConfigPath == path)
            if (const auto* count = node->GetEntity().Get<Brevane::CountComponent>()) held = count->Count;
    return held;
}

// A missing hero and a hero without a path both give an empty string.
std::string Selected() {
    const EntityPtr hero = Brevane::HeroSelectionSystem::SelectedHero();
    return hero ? hero->ConfigPath.value_or("") : "";
}

// The player's progress as plain values, with no entity pointers, so it can outlive the game it
// was taken from. The level fields start at -2, which still stands there afterwards if the hero or
// campaign was not found.
struct Snapshot {
    std::vector<Carried> novice, shaman;
    std::vector<Pending> pending;
    int64_t gold = 0, crystals = 0;
    int32_t campaignLevel = -2, noviceLevel = -2, shamanLevel = -2;
    std::string selected;
    bool shamanUnlocked = false;

    // Reads the running world through static lookups and not through a harness, so it describes
    // whichever game is alive at the time. It has to be called before the first harness goes out
    // of scope, and again once the second has settled.
    static Snapshot Take() {
        Snapshot s;
        s.novice = CarriedBy(NOVICE);
        s.shaman = CarriedBy(SHAMAN);
        s.pending = PendingRewards();
        s.gold = Held("items/gold");
        s.crystals = Held("items/hard-currency");
        const auto campaign = CampaignSystem::Campaign();
        s.campaignLevel = campaign ? campaign->Get<Brevane::LevelComponent>().Level : -2;
        if (const EntityPtr hero = OwnHero(NOVICE)) s.noviceLevel = hero->Get<Brevane::LevelComponent>()->Level;
        if (const EntityPtr hero = OwnHero(SHAMAN)) {
            s.shamanLevel = hero->Get<Brevane::LevelComponent>()->Level;
            // Being unlocked is the absence of a marker, so it is read only from a hero that was
            // found; a missing shaman stays false.
            s.shamanUnlocked = !hero->Has<Brevane::HeroLockedComponent>();
        }
        s.selected = Selected();
        return s;
    }
};

TEST(ProgressRestartTest, ShippedEquipmentOfTwoHeroesAndThePendingRewardsOfARunComeBackAsTheyWere) {
    // The store and the snapshot are declared outside the block because they must survive the
    // first game. The block's end destroys that game before the second one starts on the same
    // store.
    std::shared_ptr<Platform::MemorySettingsBackend> store;
    Snapshot before;
    {
        BattleHarness game(71);
        ASSERT_TRUE(game.IsMainOpen());
        const EntityPtr shaman = game.ChooseHero(SHAMAN);
        ASSERT_TRUE(shaman);
        // Things go to whichever hero is selected, so the order of these steps decides the
        // outcome. The accessory is given while the shaman is selected, the weapon and the armor
        // after the switch to the novice. That leaves one thing with the shaman, two with the
        // novice, and the novice as the selected hero.
        Wear(HandOver(ACCESSORY, 2), shaman);
        const EntityPtr novice = game.ChooseHero(NOVICE);
        ASSERT_TRUE(novice);
        Wear(HandOver(WEAPON, 3), novice);
        HandOver(ARMOR, 1); // carried, not worn

        ASSERT_TRUE(TestSupport::CampaignRuns::StartRun(0, 0));
        // Ending the battle makes sense only once it has begun, so the test first waits for the
        // first countdown to finish.
        ASSERT_TRUE(StepUntil(game, [&] { return game.Record().CountedDown == 1; }));
        Brevane::EndBattleSystem::EndBattle(true);
        ASSERT_TRUE(StepUntil(game, [] { return !PendingRewards().empty(); }, 10.0f)) << "the win's rewards";
        // The wait above ends as soon as one reward exists. Half a second more lets the rest of
        // the win settle before the snapshot.
        game.StepSeconds(0.5f);
        before = Snapshot::Take();
        store = game.Store();
    }
    // Two empty lists would compare equal, so these checks make sure that the first game really
    // had something to bring back.
    ASSERT_EQ(before.shaman.size(), 1u);
    ASSERT_EQ(before.novice.size(), 2u);
    ASSERT_TRUE(std::get<2>(before.shaman[0])) << "worn by the shaman";

    BattleHarness again(72, store);
    ASSERT_TRUE(again.IsMainOpen());
    ASSERT_TRUE(StepUntil(again, [] { return CampaignSystem::Campaign() != nullptr; }, 3.0f)) << "the run is back";
    // The second game gets the same half second to settle before it is compared with the first.
    again.StepSeconds(0.5f);
    const Snapshot after = Snapshot::Take();
    EXPECT_EQ(after.novice, before.novice);
    EXPECT_EQ(after.shaman, before.shaman);
    EXPECT_EQ(after.pending, before.pending) << "each pending reward once, still pending";
    EXPECT_EQ(after.gold, before.gold);
    EXPECT_EQ(after.crystals, before.crystals);
    EXPECT_EQ(after.campaignLevel, before.campaignLevel);
    EXPECT_EQ(after.noviceLevel, before.noviceLevel);
    EXPECT_EQ(after.shamanLevel, before.shamanLevel);
    EXPECT_EQ(after.selected, before.selected);
    // Checked against true and not against the first snapshot, so a shaman locked in both games
    // would fail as well.
    EXPECT_TRUE(after.shamanUnlocked);
}

// A lost battle hands the run's rewards over; a restart right after finds them given, not pending.
TEST(ProgressRestartTest, RewardsHandedOverAfterALostBattleAreNotPendingAgainAfterARestart) {
    std::shared_ptr<Platform::MemorySettingsBackend> store;
    int64_t gold = 0;
    {
        BattleHarness game(73);
        ASSERT_TRUE(game.IsMainOpen());
        ASSERT_TRUE(TestSupport::CampaignRuns::StartRun(0, 0));
        ASSERT_TRUE(StepUntil(game, [&] { return game.Record().CountedDown == 1; }));
        // The fourth argument is empty for both rewards. The weapon has level 2 and no count, the
        // gold a count of 40 and no level, and these are the values PendingRewards shows, with -1
        // for the missing one.
        ASSERT_TRUE(Brevane::RewardSystem::CreateReward(WEAPON, std::nullopt, 2, {}, true));
        ASSERT_TRUE(Brevane::RewardSystem::CreateReward("items/gold", 40, std::nullopt, {}, true));
        // Read before the battle ends, so the 40 handed over by the loss show up as a difference
        // from this value.
        gold = Held("items/gold");
        // The checks below follow without a frame in between, so the hand-over has to happen
        // inside this call.
        Brevane::EndBattleSystem::EndBattle(false);
        // The gold is handed over; the weapon waits for the disintegration screen.
        ASSERT_EQ(PendingRewards(), (std::vector<Pending>{{WEAPON, -1, 2}}));
        ASSERT_TRUE(CarriedBy(NOVICE).empty());
        store = game.Store();
    }
    BattleHarness again(74, store);
    ASSERT_TRUE(again.IsMainOpen());
    again.StepSeconds(0.5f);
    // The run comes back behind the continue-campaign screen: the weapon still waits, once, and the
    // gold is not handed over again.
    EXPECT_EQ(PendingRewards(), (std::vector<Pending>{{WEAPON, -1, 2}}));
    EXPECT_TRUE(CarriedBy(NOVICE).empty());
    // One hand-over gives the old amount plus 40. If the restart handed the gold over again, this
    // would read plus 80.
    EXPECT_EQ(Held("items/gold"), gold + 40);
}

// The last chest of a stack opened in the menu: stored as gone with its contents pending, and
// nothing of it waits for the next won battle's screen.
TEST(ProgressRestartTest, TheLastChestOpenedInTheMenuStaysOpenedAfterARestartAndItsContentsAreNoBattlesRewards) {
    constexpr const char* CHEST = "items/chests/weapon/common";
    std::shared_ptr<Platform::MemorySettingsBackend> store;
    std::vector<Pending> contents;
    int64_t gold = 0;
    {
        BattleHarness game(75);
        ASSERT_TRUE(game.IsMainOpen());
        // The chest is created and given in place, with no frame stepped, so both giving and
        // opening are expected to finish within their events.
        const EntityPtr chest = Brevane::Injection::CONFIG_SERVICE->CreateEntity(CHEST);
        chest->SendEvent(Brevane::AutoGiveEvent{});
        ASSERT_EQ(Held(CHEST), 1);
        chest->SendEvent(Brevane::OpenContainerEvent{});
        // Held gives -1 when no such thing exists, whereas a chest kept with an empty stack would
        // give 0. The check therefore asks for the entity itself to be gone.
        ASSERT_EQ(Held(CHEST), -1) << "the last chest is gone";
        contents = PendingRewards();
        // Without contents the checks after the restart would pass without proving anything.
        ASSERT_FALSE(contents.empty());
        gold = Held("items/gold");
        for (const auto& node : Ecs::NodesOf<Brevane::Nodes::RewardSystem_RewardItemNode>())
            EXPECT_FALSE(node->GetEntity().Has<Brevane::NotShowedRewardComponent>())
                << node->GetEntity().ToString() << " would show as the next win's reward";
        store = game.Store();
    }
    BattleHarness again(76, store);
    ASSERT_TRUE(again.IsMainOpen());
    again.StepSeconds(0.5f);
    EXPECT_EQ(Held(CHEST), -1) << "the opened chest does not come back";
    // What it held is settled once by the disintegration screen the start opens: its gold given,
    // its equipment kept or crumbled, nothing pending twice.
    EXPECT_TRUE(PendingRewards().empty());
    // Adds up the gold among the remembered contents. A chest that held no gold leaves the sum at
    // 0, and the player's gold must then be unchanged.
    int64_t heldGold = 0;
    for (const Pending& reward : contents)
        if (std::get<0>(reward) == "items/gold") heldGold += std::get<1>(reward);
    EXPECT_EQ(Held("items/gold"), gold + heldGold);
}

} // namespace
} // namespace ProgressRestartTest

namespace ProgressRestartTest {
namespace {

// Counts the run perks the player currently wears; the tests below use it to tell whether perks
// outlived their run.
std::size_t WornRunPerks() { return Ecs::NodesOf<Brevane::Nodes::PerkSelectionSystem_EquippedCampaignPerkNode>().size(); }

constexpr const char* PERK = "heroes/novice/perks/hot-armor/perk";

// A stored run that is not brought back (its total reward was due, or its keys are incomplete)
// takes its perks with it, and the next run starts without them.
TEST(ProgressRestartTest, TheRunsPerksEndWithARunThatIsNotBroughtBack) {
    using Slots = Brevane::GameProgressSlots;
    // Each case writes a different unfinished run into the store before the game starts on it.
    struct Case {
        const char* name;
        std::function<void()> store;
    };
    const Case cases[] = {
        {"closed on the last battle's win",
         [] {
             Slots::CAMPAIGN_CURRENT_LEVEL.SetToPrefs(4);
             Slots::CAMPAIGN_STATE.SetToPrefs(Brevane::CampaignState::TOTAL_REWARD);
         }},
        {"a run without its passed battles",
         [] {
             // The level and the state are stored, but the list of passed battles is left out,
             // which makes this run incomplete.
             Slots::CAMPAIGN_CURRENT_LEVEL.SetToPrefs(2);
             Slots::CAMPAIGN_STATE.SetToPrefs(Brevane::CampaignState::PERK_SELECTION);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The callback fills the store the game then starts on. The same equipped perk is stored
        // in both cases, so finding none afterwards means the start dropped it.
        BattleHarness game(77, [&] {
            c.store();
            Brevane::SavedItemData perk;
            perk.ConfigPath = PERK;
            perk.IsEquipped = true;
            Slots::CAMPAIGN_PERKS.SetToPrefs({perk});
        });
        ASSERT_TRUE(game.IsMainOpen());
        game.StepSeconds(0.5f);
        EXPECT_FALSE(CampaignSystem::Campaign());
        EXPECT_EQ(WornRunPerks(), 0u);
        // It is not enough that no perk is worn now. A key left behind could bring the perk back
        // on a later start.
        EXPECT_FALSE(Platform::SettingsStore::HasKey("CampaignPerks"));
        ASSERT_TRUE(TestSupport::CampaignRuns::StartRun(0, 0));
        EXPECT_EQ(WornRunPerks(), 0u) << "the next run starts without them";
    }
}

TEST(ProgressRestartTest, ARunReplacedByANewOneTakesItsPerksWithIt) {
    BattleHarness game(78);
    ASSERT_TRUE(game.IsMainOpen());
    ASSERT_TRUE(TestSupport::CampaignRuns::StartRun(0, 0));
    ASSERT_TRUE(game.GivePerk(PERK));
    // Makes sure the perk was really worn, since otherwise the count of 0 after the second start
    // would say nothing.
    ASSERT_EQ(WornRunPerks(), 1u);
    ASSERT_TRUE(TestSupport::CampaignRuns::StartRun(0, 0));
    EXPECT_EQ(WornRunPerks(), 0u);
}

} // namespace
} // namespace ProgressRestartTest

namespace ProgressRestartTest {
namespace {

// A null screen counts as not shown, so this can be asked of a screen that has not been made yet.
bool Shown(const EntityPtr& screen) { return screen && screen->Has<Brevane::ActiveComponent>(); }

// The run brought back waits on the continue-campaign screen until the player continues it.
void ContinueTheStoredRun(BattleHarness& game) {
    const auto& screen = game.Main().continueCampaign;
    // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore
    // check HasFatalFailure right afterwards.
    ASSERT_TRUE(StepUntil(game, [&] { return Shown(screen.entity); }, 3.0f)) << "the continue-campaign screen";
    screen.screen->continueButton->Click();
    game.Step();
}

// A run stopped on its first won battle's screen, started again with the stored morale and level
// changed as the cases say: the perk offer opens only where the win screen would have led to it.
TEST(ProgressRestartTest, ARestartOnAWonBattlesScreenOffersAPerkOnlyWhereTheWinScreenWould) {
    std::shared_ptr<Platform::MemorySettingsBackend> won;
    {
        BattleHarness game(79);
        ASSERT_TRUE(game.IsMainOpen());
        ASSERT_TRUE(TestSupport::CampaignRuns::StartRun(0, 0));
        ASSERT_TRUE(StepUntil(game, [&] { return game.Record().CountedDown == 1; }));
        Brevane::EndBattleSystem::EndBattle(true);
        ASSERT_TRUE(StepUntil(game, [&] { return Shown(game.Main().battleWin.entity); }, 5.0f));
        // A copy, not the shared pointer: the values are frozen at the moment the win screen
        // opened, and nothing the first game still does can change them.
        won = std::make_shared<Platform::MemorySettingsBackend>(*game.Store());
    }
    // Confirms the starting point of both cases. The stored value must be an int32_t, as std::get
    // throws for any other type.
    ASSERT_EQ(std::get<int32_t>(won->saved.at("CampaignState")), static_cast<int32_t>(Brevane::CampaignState::CAMPAIGN_WIN_STATS));
    // An empty morale leaves the stored one alone. The flags say what should be seen afterwards:
    // the run brought back, the perk offer open, the boss choice open.
    struct Case {
        const char* name;
        std::optional<int32_t> morale;
        bool run, perk, bossChoice;
    };
    const Case cases[] = {
        {"as it was stored", std::nullopt, true, true, false},
        {"with the morale spent", 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case plays on its own copy, so what one restarted game writes cannot reach the next
        // case.
        auto store = std::make_shared<Platform::MemorySettingsBackend>(*won);
        if (c.morale) store->saved["CampaignCurrentMorale"] = *c.morale;
        BattleHarness again(80, store);
        ASSERT_TRUE(again.IsMainOpen());
        again.StepSeconds(1.0f);
        EXPECT_EQ(Shown(again.Main().continueCampaign.entity), c.run);
        EXPECT_FALSE(Shown(again.Main().perkSelection.entity)) << "not before the player continues";
        if (c.run) {
            ContinueTheStoredRun(again);
            ASSERT_FALSE(HasFatalFailure());
            again.StepSeconds(0.5f);
        }
        EXPECT_EQ(CampaignSystem::Campaign() != nullptr, c.run);
        EXPECT_EQ(Shown(again.Main().perkSelection.entity), c.perk);
        EXPECT_EQ(Shown(again.Main().bossSelection.entity), c.bossChoice);
    }
}

// Killed right after a boss was chosen, before its battle loaded: continued after the restart, the
// run fights that battle, not the next choice.
TEST(ProgressRestartTest, AKillBetweenABossChoiceAndItsBattleComesBackOnTheChosenBattle) {
    std::shared_ptr<Platform::MemorySettingsBackend> store;
    // Kept as a string of its own, because the offer it is copied from disappears with the first
    // game.
    std::string chosen;
    {
        BattleHarness game(81);
        ASSERT_TRUE(game.IsMainOpen());
        const auto& main = game.Main();
        ASSERT_TRUE(TestSupport::CampaignRuns::StartRun(0, 0));
        ASSERT_TRUE(StepUntil(game, [&] { return game.Record().CountedDown == 1; }));
        Brevane::EndBattleSystem::EndBattle(true);
        ASSERT_TRUE(StepUntil(game, [&] { return Shown(main.battleWin.entity); }, 5.0f));
        // Being shown is not enough, as the next button becomes usable only later. The click waits
        // until the button is interactable.
        ASSERT_TRUE(StepUntil(game, [&] { return main.battleWin.controller->nextButton->interactable; }, 5.0f));
        main.battleWin.controller->nextButton->Click();
        ASSERT_TRUE(StepUntil(game, [&] { return Shown(main.perkSelection.entity); }, 3.0f));
        const auto perks = Ecs::NodesOf<Brevane::Nodes::PerkSelectionSystem_RewardPerkNode>();
        ASSERT_FALSE(perks.empty());
        // The choice is made by sending the event a selection leads to, taking the first perk on
        // offer, so no card has to be clicked.
        Ecs::STUB()->SendEvent(Brevane::PerkSelectedEvent(*perks.front()->GetEntity().ConfigPath));
        // Either the units-upgrade screen or the boss choice may follow the perk. If the upgrade
        // comes first, the first class is picked to get on to the boss choice.
        ASSERT_TRUE(StepUntil(game, [&] { return Shown(main.unitsUpgrade.entity) || Shown(main.bossSelection.entity); }, 3.0f));
        if (Shown(main.unitsUpgrade.entity)) {
            const auto cards = main.unitsUpgrade.screen->classSelector->GetItems();
            ASSERT_FALSE(cards.empty());
            main.unitsUpgrade.screen->SelectClass(cards.front().second);
        }
        ASSERT_TRUE(StepUntil(game, [&] { return Shown(main.bossSelection.entity); }, 5.0f));
        const auto* offer = CampaignSystem::Campaign()->GetEntity().Get<Brevane::CampaignPossibleBattlesComponent>();
        ASSERT_TRUE(offer && !offer->PossibleBattles.empty());
        chosen = offer->PossibleBattles.front();
        Ecs::STUB()->SendEvent(Brevane::BossSelectedEvent(chosen));
        store = game.Store(); // killed here: no frame has loaded the battle
    }
    BattleHarness again(82, store);
    ASSERT_TRUE(again.IsMainOpen());
    ContinueTheStoredRun(again);
    ASSERT_FALSE(HasFatalFailure());
    // A new harness counts its own countdowns, so 1 means that the first battle after the restart
    // has begun.
    ASSERT_TRUE(StepUntil(again, [&] { return again.Record().CountedDown == 1; }, 20.0f))
        << "the chosen battle is fought as the one the run stands in";
    EXPECT_FALSE(Shown(again.Main().bossSelection.entity));
    EXPECT_FALSE(Shown(again.Main().battleLose.entity));
    const auto campaign = CampaignSystem::Campaign();
    ASSERT_TRUE(campaign);
    // One battle is won and the next one is chosen but not yet fought, so the run must stand on
    // level 1 with the chosen path selected.
    EXPECT_EQ(campaign->Get<Brevane::LevelComponent>().Level, 1);
    EXPECT_EQ(campaign->Get<Brevane::CampaignSelectedLevelComponent>().SelectedLevelBattlePath, chosen);
}

} // namespace
} // namespace ProgressRestartTest

namespace ProgressRestartTest {
namespace {

// Lost once, fought again through the lose screen's continue and killed in that fight: the lose
// screen the restart opens has that fight's statistics, not the earlier loss's.
TEST(ProgressRestartTest, TheLoseScreenARestartOpensHasTheKilledBattlesStatistics) {
    std::shared_ptr<Platform::MemorySettingsBackend> store;
    {
        BattleHarness game(83);
        ASSERT_TRUE(game.IsMainOpen());
        ASSERT_TRUE(TestSupport::CampaignRuns::StartRun(0, 0));
        ASSERT_TRUE(StepUntil(game, [&] { return game.Record().CountedDown == 1; }));
        // The first fight is made clearly longer than the second: four seconds here against half a
        // second later. The one-second limit at the end lies between them and tells whose
        // statistics were stored.
        game.StepSeconds(4.0f);
        Brevane::EndBattleSystem::EndBattle(false);
        const EntityPtr lose = game.Main().battleLose.entity;
        ASSERT_TRUE(StepUntil(game, [&] { return Shown(lose); }, 5.0f));
        game.StepSeconds(1.0f);
        game.Main().battleLose.screen->continueButton->Click();
        // The same harness keeps counting, so the second fight is recognised by a count of 2.
        ASSERT_TRUE(StepUntil(game, [&] { return game.Record().CountedDown == 2; })) << "fought again";
        game.StepSeconds(0.5f);
        store = game.Store(); // killed in the second fight
    }
    BattleHarness again(84, store);
    ASSERT_TRUE(again.IsMainOpen());
    ContinueTheStoredRun(again);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil(again, [&] { return Shown(again.Main().battleLose.entity); }, 3.0f));
    const auto stats = Brevane::GameProgressSlots::BATTLE_STATS.GetFromPrefs();
    ASSERT_TRUE(stats);
    EXPECT_LT(stats->EndTime - stats->StartTime, 1.0f) << "not the four seconds of the earlier loss";
    // A record with nothing filled in could pass the time check above, so the boss's health must
    // be there too.
    EXPECT_GT(stats->BossHealth, 0);
    EXPECT_LE(stats->BossHealthLeft, stats->BossHealth) << "the fight's boss as it stood at most a second before";
}

} // namespace
} // namespace ProgressRestartTest
