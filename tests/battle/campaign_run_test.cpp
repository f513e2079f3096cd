// Whole campaign runs on the shipped forest, played headless as a player passes the campaign
// screens: the menu's start, a win after each countdown, the win screen's rule (a perk chosen while
// the run offers one) and a new run after the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/api/campaign_state.h"
#include "tests/support/campaign_runs.h"
#include "tests/support/campaign_run_driver.h"
#include "battle/battle_field_util.h"
#include "battle/damage_data.h"
#include "battle/end_battle_system.h"
#include "battle/unit_state_markers.h"
#include "battle/vitals_events.h"
#include "buffs/buffs_utils.h"
#include "ecs/ecs.h"
#include "meta/campaign_components.h"
#include "items/disintegration_system.h"
#include "items/equipment_components.h"
#include "items/group_components.h"
#include "meta/campaign_config.h"
#include "meta/campaign_run_markers.h"
#include "meta/campaign_scaling_config.h"
#include "meta/perk_selected_event.h"
#include "meta/campaign_system.h"
#include "meta/level_components.h"
#include "meta/morale_components.h"
#include "platform/scene_object.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/items.h"
#include "registry/nodes/meta.h"
#include "registry/nodes/ui_screens.h"
#include "tests/support/battle_harness.h"
#include "meta/campaign_markers.h"
#include "ui/items/disintegration_screen_controller.h"
#include "ui/screens/campaign_battle_lose_ui_controller.h"
#include "ui/screens/continue_campaign_screen.h"
#include "ui/screens/screen_components.h"
#include "ui/screens/units_upgrade_screen.h"
#include "ui/screens/perk_selection_dialog_controller.h"

namespace BattleFlowTest {
namespace {

using Brevane::CampaignSystem;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using TestSupport::BattleHarness;

constexpr const char* PERK = "heroes/novice/perks/hot-armor/perk";
constexpr const char* PERK_BUFF = "heroes/novice/perks/hot-armor/buff";
constexpr const char* ONE_OFF_BUFF = "campaign/mods/hero-drained";
constexpr int FOREST_BATTLES = 5;

bool StepUntil(BattleHarness& battle, const std::function<bool()>& done, float seconds = 20.0f) {
    for (int frames = 0; frames < static_cast<int>(seconds / BattleHarness::FRAME) && !done(); ++frames) battle.Step();
    return done();
}

std::vector<EntityPtr> BuffsOn(const EntityPtr& unit, const std::string& path) {
    std::vector<EntityPtr> out;
    for (const EntityPtr& buff : Brevane::BuffsUtils::GetBuffs(unit))
        if (buff->ConfigPath.value_or("") == path) out.push_back(buff);
    return out;
}

int32_t Morale() {
    const auto campaign = CampaignSystem::Campaign();
    const auto* morale = campaign ? campaign->GetEntity().Get<Brevane::CampaignMoraleComponent>() : nullptr;
    return morale ? morale->Morale : -100;
}

EntityPtr PartyUnit(BattleHarness& battle, const std::string& path) {
    for (const auto& view : battle.Party())
        if (view.Unit->ConfigPath.value_or("") == path) return view.Unit;
    return nullptr;
}

std::vector<EntityPtr> OfferedPerks() {
    std::vector<EntityPtr> out;
    for (const auto& node : Ecs::NodesOf<Brevane::Nodes::PerkSelectionSystem_RewardPerkNode>()) out.push_back(node->EntityPtr());
    return out;
}

// The perk screen's offer after a win, answered as a tap on the first card whose path is not
// `avoid`; the chosen perk, or null when no offer came.
EntityPtr ChooseOfferedPerk(BattleHarness& battle, const std::string& avoid = {}) {
    if (!StepUntil(battle, [] { return !OfferedPerks().empty(); }, 10.0f)) return nullptr;
    for (const EntityPtr& perk : OfferedPerks())
        if (perk->ConfigPath.value_or("") != avoid) {
            Ecs::STUB()->SendEvent(Brevane::PerkSelectedEvent(*perk->ConfigPath));
            return perk;
        }
    return nullptr;
}

// The driver that plays whole runs through "Main"'s campaign screens, starting each from the menu.
TestSupport::CampaignRunDriver* PlaceStandIn(BattleHarness& battle, int32_t difficulty) {
    (void)battle;
    auto* standIn = Platform::SceneObject::Create("CampaignRunDriver")->AddBehaviour<TestSupport::CampaignRunDriver>();
    standIn->difficulty = difficulty;
    standIn->menuSeconds = 3.0f;
    return standIn;
}

TEST(CampaignRunTest, AHardForestRunPlaysItsFiveBattlesThenEndsCleanAndANewRunIsDrawn) {
    BattleHarness battle(11);
    ASSERT_TRUE(battle.IsMainOpen());
    const EntityPtr hero = battle.Hero();
    ASSERT_TRUE(hero);
    // A perk chosen before the run's first battle, as the perk offer gives it.
    const EntityPtr perk = battle.GivePerk(PERK);
    ASSERT_TRUE(perk);
    const std::vector<EntityPtr> perkBuffs = BuffsOn(hero, PERK_BUFF);
    ASSERT_EQ(perkBuffs.size(), 1u);

    PlaceStandIn(battle, 2);
    EntityPtr campaignEntity;
    std::vector<std::string> bossBuffs;
    for (int n = 0; n < FOREST_BATTLES; ++n) {
        SCOPED_TRACE("battle " + std::to_string(n));
        ASSERT_TRUE(StepUntil(battle, [&] { return battle.Record().CountedDown == n + 1; })) << "not counted down";
        const auto campaign = CampaignSystem::Campaign();
        ASSERT_TRUE(campaign);
        if (n == 0) {
            campaignEntity = campaign->EntityPtr();
            const auto& mods = campaign->Get<Brevane::CampaignModsComponent>().ModsData;
            ASSERT_TRUE(mods);
            bossBuffs = mods->BossBuffs;
            ASSERT_EQ(bossBuffs.size(), 2u);
            EXPECT_NE(bossBuffs[0], bossBuffs[1]);
            EXPECT_EQ(campaign->GetEntity().Get<Brevane::CampaignDifficultyComponent>()->Difficulty, 2);
        }
        EXPECT_EQ(campaign->EntityPtr(), campaignEntity) << "one run";
        const int32_t level = campaign->Get<Brevane::LevelComponent>().Level;
        ASSERT_EQ(level, n);
        EXPECT_EQ(battle.Party().size(), 5u);

        // The boss at its level, with the run's drawn buffs in every battle.
        const EntityPtr boss = battle.Boss();
        ASSERT_TRUE(boss);
        EXPECT_EQ(boss->Get<Brevane::LevelComponent>()->Level, campaign->Get<Brevane::CampaignBossLevelsComponent>().BossLevels.at(n));
        for (const std::string& path : bossBuffs) EXPECT_EQ(BuffsOn(boss, path).size(), 1u) << path;
        // The one-off hero buff in the first battle only.
        EXPECT_EQ(BuffsOn(hero, ONE_OFF_BUFF).size(), n == 0 ? 1u : 0u);
        // The perk's buff is the same one from battle to battle.
        EXPECT_EQ(BuffsOn(hero, PERK_BUFF), perkBuffs);

        if (n == 1) {
            // After the first perk the units upgrade made the guardian a paladin (the first card,
            // as the driver taps it); the paladin falls: its death delta moves the run's morale.
            EXPECT_FALSE(PartyUnit(battle, "units/guardian/unit"));
            const EntityPtr guardian = PartyUnit(battle, "units/paladin/unit");
            ASSERT_TRUE(guardian);
            const int32_t before = Morale();
            auto hit = std::make_shared<Brevane::DamageData>(
                std::vector<Brevane::DamageTypeFloatTuple>{{Brevane::DamageType::PURE, 1.0e6f}}, false);
            guardian->SendEvent(Brevane::DealDamageEvent({}, hit));
            battle.Step();
            ASSERT_TRUE(guardian->Has<Brevane::DeadComponent>());
            EXPECT_EQ(Morale(), before - 3);
        }
        Brevane::EndBattleSystem::EndBattle(true);
        if (n < FOREST_BATTLES - 1) ASSERT_TRUE(ChooseOfferedPerk(battle, PERK)) << "a perk after the win";
    }

    // After the last win the win screen's next button ends the run, hands the player its rewards and
    // opens the menu.
    ASSERT_TRUE(StepUntil(battle, [] { return !CampaignSystem::Campaign(); }, 5.0f));
    // Everything but the equipment, which waits for the disintegration screen.
    for (const auto& node : Ecs::NodesOf<Brevane::Nodes::RewardSystem_RewardItemNode>())
        EXPECT_TRUE(Brevane::DisintegrationSystem::WaitsForDisintegration(node->GetEntity())) << node->GetEntity().ToString();
    EXPECT_TRUE(battle.Main().mainMenuScreen->Has<Brevane::ActiveComponent>());
    EXPECT_EQ(battle.Record().Ends, std::vector<bool>(FOREST_BATTLES, true));
    const auto user = Ecs::FirstNode<Brevane::Nodes::TopPanelSystem_SelfUserNode>();
    ASSERT_TRUE(user);
    const auto& progress = user->Get<Brevane::CampaignProgressComponent>();
    ASSERT_FALSE(progress.MaxProgressOnLocation.empty());
    EXPECT_EQ(progress.MaxProgressOnLocation[0], FOREST_BATTLES - 1);
    ASSERT_FALSE(progress.MaxDifficultyPerLocation.empty());
    EXPECT_EQ(progress.MaxDifficultyPerLocation[0], 2);
    EXPECT_TRUE(user->GetEntity().Has<Brevane::FirstCampaignCompletedComponent>());
    EXPECT_TRUE(Ecs::NodesOf<Brevane::Nodes::CampaignSystem_CampaignHeroNode>().empty());
    EXPECT_TRUE(Ecs::NodesOf<Brevane::Nodes::EndBattleSystem_DeactivatedBossNode>().empty());
    EXPECT_FALSE(perk->IsRegistered() && perk->Has<Brevane::EquippedComponent>()) << "the perk left with the run";
    EXPECT_TRUE(BuffsOn(hero, PERK_BUFF).empty());
    // An ended buff is removed a moment after its end.
    EXPECT_TRUE(StepUntil(battle, [&] { return !perkBuffs.front()->IsRegistered(); }, 1.0f));

    // The next run is drawn anew: a new campaign at its first battle, morale and pools as configured.
    ASSERT_TRUE(StepUntil(battle, [&] { return battle.Record().CountedDown == FOREST_BATTLES + 1; }, 10.0f));
    const auto next = CampaignSystem::Campaign();
    ASSERT_TRUE(next);
    EXPECT_NE(next->EntityPtr(), campaignEntity);
    EXPECT_EQ(next->Get<Brevane::LevelComponent>().Level, 0);
    EXPECT_EQ(Morale(), 6);
    EXPECT_EQ(next->Get<Brevane::CampaignLevelsPoolComponent>().PassedLevels,
              std::vector<std::string>{"battles/forest/training-dummy"});
    const auto& mods = next->Get<Brevane::CampaignModsComponent>().ModsData;
    ASSERT_TRUE(mods);
    EXPECT_EQ(mods->BossBuffs.size(), 2u);
    for (const std::string& path : mods->BossBuffs) EXPECT_EQ(BuffsOn(battle.Boss(), path).size(), 1u) << path;
}

TEST(CampaignRunTest, AWinOffersThreePerksTheChosenOneGoesOnTheHeroAndLaterWinsOfferNone) {
    BattleHarness battle(13);
    ASSERT_TRUE(battle.IsMainOpen());
    const EntityPtr hero = battle.Hero();
    ASSERT_TRUE(hero);
    // Perks only after the run's first battle.
    const auto shipped = Brevane::CampaignScalingConfig::INSTANCE();
    ASSERT_TRUE(shipped);
    auto early = std::make_shared<Brevane::CampaignScalingConfig>(*shipped);
    early->LevelUpUntilLevel = 0;
    Brevane::CampaignScalingConfig::SetSingleton(early);

    PlaceStandIn(battle, 0);
    ASSERT_TRUE(StepUntil(battle, [&] { return battle.Record().CountedDown == 1; }));
    Brevane::EndBattleSystem::EndBattle(true);
    ASSERT_TRUE(StepUntil(battle, [] { return !OfferedPerks().empty(); }, 10.0f));
    const std::vector<EntityPtr> offer = OfferedPerks();
    ASSERT_EQ(offer.size(), 3u);
    for (int i = 0; i < 30; ++i) battle.Step();
    EXPECT_EQ(battle.Record().CountedDown, 1) << "no battle loads before the choice";
    const EntityPtr chosen = ChooseOfferedPerk(battle);
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(chosen->Has<Brevane::EquippedComponent>());
    const auto* group = chosen->Get<Brevane::UnitGroupComponent>();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GroupId, hero->Get<Brevane::UnitGroupComponent>()->GroupId) << "on the hero";
    for (const EntityPtr& other : offer)
        if (other != chosen) EXPECT_FALSE(other->IsRegistered());
    ASSERT_TRUE(StepUntil(battle, [&] { return battle.Record().CountedDown == 2; }));
    EXPECT_EQ(CampaignSystem::Campaign()->Get<Brevane::LevelComponent>().Level, 1);
    EXPECT_TRUE(chosen->IsRegistered() && chosen->Has<Brevane::EquippedComponent>()) << "kept into the next battle";

    // Past the last perk level a win goes straight on to the next battle.
    Brevane::EndBattleSystem::EndBattle(true);
    ASSERT_TRUE(StepUntil(battle, [&] { return battle.Record().CountedDown == 3; }));
    EXPECT_TRUE(OfferedPerks().empty());
    EXPECT_EQ(CampaignSystem::Campaign()->Get<Brevane::LevelComponent>().Level, 2);
    Brevane::CampaignScalingConfig::SetSingleton(nullptr);
}

TEST(CampaignRunTest, ALostBattleEndsTheRunAndTheMenuStartsAnother) {
    BattleHarness battle(12);
    ASSERT_TRUE(battle.IsMainOpen());
    PlaceStandIn(battle, 0);
    ASSERT_TRUE(StepUntil(battle, [&] { return battle.Record().CountedDown == 1; }));
    const EntityPtr first = CampaignSystem::Campaign()->EntityPtr();
    Brevane::EndBattleSystem::EndBattle(false);
    ASSERT_TRUE(StepUntil(battle, [] { return !CampaignSystem::Campaign(); }, 5.0f));
    EXPECT_TRUE(Ecs::NodesOf<Brevane::Nodes::EndBattleSystem_DeactivatedBossNode>().empty());
    ASSERT_TRUE(StepUntil(battle, [&] { return battle.Record().CountedDown == 2; }, 10.0f));
    const auto second = CampaignSystem::Campaign();
    ASSERT_TRUE(second);
    EXPECT_NE(second->EntityPtr(), first);
    EXPECT_EQ(second->Get<Brevane::LevelComponent>().Level, 0);
}

TEST(CampaignRunTest, TheForestsFirstBattlesAreWonByTheHealerAsTheRunLoadsThem) {
    BattleHarness battle(5);
    ASSERT_TRUE(battle.IsMainOpen());
    PlaceStandIn(battle, 0);
    // The first battle, then the one the boss choice loads.
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE("battle " + std::to_string(n));
        ASSERT_TRUE(StepUntil(battle, [&] { return battle.Record().CountedDown == n + 1; }));
        ASSERT_TRUE(StepUntil(battle, [&] {
            TestSupport::HealerScript(battle);
            return battle.Record().Ends.size() == static_cast<std::size_t>(n + 1);
        }, 600.0f));
        EXPECT_TRUE(battle.Record().Ends.back()) << "won";
        EXPECT_GT(battle.Record().HealsLanded, 10 * (n + 1));
        ASSERT_TRUE(ChooseOfferedPerk(battle)) << "a perk after the win";
    }
    ASSERT_TRUE(StepUntil(battle, [&] { return battle.Record().CountedDown == 3; }));
    EXPECT_EQ(CampaignSystem::Campaign()->Get<Brevane::LevelComponent>().Level, 2);
}

// A run stopped in its second battle (the process gone, only what the game saved kept) starts again
// behind the continue-campaign screen, and its continue fights that battle again at its level, as
// the lose screen's retry would, spending it.
TEST(CampaignRunTest, ARunStoppedInItsSecondBattleComesBackBehindTheContinueScreenWhoseContinueFightsItAgain) {
    std::shared_ptr<Platform::MemorySettingsBackend> store;
    std::string secondBattle, secondBoss;
    int32_t morale = 0;
    {
        BattleHarness battle(21);
        ASSERT_TRUE(battle.IsMainOpen());
        PlaceStandIn(battle, 0);
        ASSERT_TRUE(StepUntil(battle, [&] { return battle.Record().CountedDown == 1; }));
        Brevane::EndBattleSystem::EndBattle(true);
        ASSERT_TRUE(ChooseOfferedPerk(battle)) << "a perk after the win";
        ASSERT_TRUE(StepUntil(battle, [&] { return battle.Record().CountedDown == 2; }));
        const auto campaign = CampaignSystem::Campaign();
        ASSERT_TRUE(campaign);
        ASSERT_EQ(campaign->Get<Brevane::LevelComponent>().Level, 1);
        secondBattle = campaign->Get<Brevane::CampaignSelectedLevelComponent>().SelectedLevelBattlePath;
        ASSERT_TRUE(battle.Boss());
        secondBoss = battle.Boss()->ConfigPath.value_or("");
        morale = Morale();
        battle.StepSeconds(2.0f); // some of the fight
        store = battle.Store();
    }

    BattleHarness again(22, store);
    ASSERT_TRUE(again.IsMainOpen());
    const EntityPtr offer = again.Main().continueCampaign.entity;
    ASSERT_TRUE(offer);
    ASSERT_TRUE(StepUntil(again, [&] { return offer->Has<Brevane::ActiveComponent>(); }, 3.0f))
        << "the stopped run is offered";
    EXPECT_FALSE(again.Main().battleLose.entity->Has<Brevane::ActiveComponent>());
    const auto campaign = CampaignSystem::Campaign();
    ASSERT_TRUE(campaign) << "the run is back";
    EXPECT_EQ(campaign->Get<Brevane::LevelComponent>().Level, 1);
    EXPECT_EQ(campaign->Get<Brevane::CampaignSelectedLevelComponent>().SelectedLevelBattlePath, secondBattle);
    EXPECT_EQ(Morale(), morale);
    EXPECT_EQ(again.Record().CountedDown, 0) << "no battle before the player asks";

    Brevane::ContinueCampaignScreen* screen = again.Main().continueCampaign.screen;
    ASSERT_TRUE(screen && screen->continueButton.Get());
    again.StepSeconds(1.0f);
    screen->continueButton->Click();
    ASSERT_TRUE(StepUntil(again, [&] { return again.Record().CountedDown == 1; })) << "the battle is fought again";
    EXPECT_FALSE(CampaignSystem::Campaign()->GetEntity().Has<Brevane::CampaignAdsContinueComponent>())
        << "the stopped battle took the run's retry";
    const Brevane::BattleFieldComponent* field = Brevane::BattleFieldUtil::GetBattleField();
    ASSERT_TRUE(field);
    ASSERT_TRUE(again.Boss());
    EXPECT_EQ(again.Boss()->ConfigPath.value_or(""), secondBoss);
    const auto fieldNode = Ecs::FirstNode<Brevane::Nodes::CampaignProgressSystem_CampaignBattleFieldNode>();
    ASSERT_TRUE(fieldNode);
    EXPECT_EQ(fieldNode->Get<Brevane::LevelComponent>().Level, 1) << "at the run's level";
    EXPECT_EQ(CampaignSystem::Campaign()->Get<Brevane::LevelComponent>().Level, 1);
}

// The player's slot items' experience, all slots together.
int64_t SlotExperience() {
    int64_t total = 0;
    for (const auto& node : Ecs::NodesOf<Brevane::Nodes::EquipmentScreenSystem_SelfSocketItemNode>())
        total += node->Get<Brevane::ExperienceComponent>().Experience;
    return total;
}

// Two runs played as they come: the first won to its end, its equipment then settled on the
// disintegration screen that the menu's control opens; the second won three times, lost, the game closed
// on its lose screen, the run continued back to it and left there and the game started again: the start opens the
// disintegration screen for what that run left. Both times the duplicates crumble into the slots'
// experience instead of piling up as they are.
TEST(CampaignRunTest, TwoRunsPlayedAsTheyComeCrumbleTheirDuplicatesIntoSlotExperience) {
    using Brevane::DisintegrationSystem;
    std::shared_ptr<Platform::MemorySettingsBackend> store;
    int64_t afterFirst = 0;
    {
        BattleHarness battle(7);
        ASSERT_TRUE(battle.IsMainOpen());
        PlaceStandIn(battle, 0);
        for (int n = 0; n < FOREST_BATTLES; ++n) {
            SCOPED_TRACE("battle " + std::to_string(n));
            ASSERT_TRUE(StepUntil(battle, [&] { return battle.Record().CountedDown == n + 1; }));
            Brevane::EndBattleSystem::EndBattle(true);
            if (n < FOREST_BATTLES - 1) ASSERT_TRUE(ChooseOfferedPerk(battle));
        }
        ASSERT_TRUE(StepUntil(battle, [] { return !CampaignSystem::Campaign(); }, 5.0f));
        ASSERT_TRUE(DisintegrationSystem::AnyWaitsForDisintegration()) << "the run's equipment was handed over as it is";
        const int64_t before = SlotExperience();
        ASSERT_TRUE(battle.Main().disintegrationControl);
        battle.Main().disintegrationControl->Change();
        ASSERT_TRUE(StepUntil(battle, [] { return !DisintegrationSystem::AnyWaitsForDisintegration(); }, 2.0f));
        afterFirst = SlotExperience();
        EXPECT_GT(afterFirst, before) << "no duplicate of the run crumbled";

        // The second run: three wins, then a loss; the game closes on the lose screen.
        for (int n = 0; n < 3; ++n) {
            ASSERT_TRUE(StepUntil(battle, [&] { return battle.Record().CountedDown == FOREST_BATTLES + 1 + n; }, 15.0f));
            Brevane::EndBattleSystem::EndBattle(true);
            ASSERT_TRUE(ChooseOfferedPerk(battle));
        }
        ASSERT_TRUE(StepUntil(battle, [&] { return battle.Record().CountedDown == FOREST_BATTLES + 4; }));
        Brevane::EndBattleSystem::EndBattle(false);
        battle.StepSeconds(1.0f);
        store = battle.Store();
    }
    {
        BattleHarness again(12, store);
        ASSERT_TRUE(again.IsMainOpen());
        const EntityPtr offer = again.Main().continueCampaign.entity;
        ASSERT_TRUE(StepUntil(again, [&] { return offer->Has<Brevane::ActiveComponent>(); }, 3.0f));
        again.Main().continueCampaign.screen->continueButton->Click(); // the run stood on its lose screen
        const EntityPtr lose = again.Main().battleLose.entity;
        ASSERT_TRUE(lose);
        ASSERT_TRUE(StepUntil(again, [&] { return lose->Has<Brevane::ActiveComponent>(); }, 3.0f));
        Brevane::UI::CampaignBattleLoseUIController* screen = again.Main().battleLose.screen;
        ASSERT_TRUE(screen && screen->nextButton.Get());
        again.StepSeconds(1.0f);
        screen->nextButton->Click(); // "Leave"
        ASSERT_TRUE(StepUntil(again, [] { return !CampaignSystem::Campaign(); }, 5.0f));
        EXPECT_EQ(SlotExperience(), afterFirst);
        EXPECT_TRUE(DisintegrationSystem::AnyWaitsForDisintegration()) << "the second run left no equipment";
        again.StepSeconds(0.5f);
        store = again.Store();
    }
    BattleHarness third(13, store);
    ASSERT_TRUE(third.IsMainOpen());
    const EntityPtr screen = third.Main().disintegration.entity;
    ASSERT_TRUE(screen);
    ASSERT_TRUE(StepUntil(third, [&] { return screen->Has<Brevane::ActiveComponent>(); }, 3.0f))
        << "the start opens no disintegration screen for the waiting rewards";
    EXPECT_FALSE(DisintegrationSystem::AnyWaitsForDisintegration());
    EXPECT_GT(SlotExperience(), afterFirst);
    std::printf("slot experience: %lld after the first run, %lld after the second\n",
                static_cast<long long>(afterFirst), static_cast<long long>(SlotExperience()));
}

// The campaign state a restart would find, through a run passed on "Main"'s own screens: each
// moment stores where the next start is to open, and a run ended on the lose screen leaves nothing
// that opens a perk offer on the next run.
TEST(CampaignRunTest, EachMomentOfARunStoresTheScreenARestartOpensAndAnEndedRunLeavesNoPerkOffer) {
    using Brevane::CampaignState;
    const auto stored = [] {
        return Platform::SettingsStore::HasKey("CampaignState")
                   ? static_cast<CampaignState>(Platform::SettingsStore::GetInt("CampaignState"))
                   : static_cast<CampaignState>(-1);
    };
    std::shared_ptr<Platform::MemorySettingsBackend> store;
    {
        BattleHarness battle(31);
        ASSERT_TRUE(battle.IsMainOpen());
        const auto& main = battle.Main();
        const auto shown = [](const EntityPtr& screen) { return screen && screen->Has<Brevane::ActiveComponent>(); };
        ASSERT_TRUE(TestSupport::CampaignRuns::StartRun(0, 0));
        ASSERT_TRUE(StepUntil(battle, [&] { return battle.Record().CountedDown == 1; }));
        EXPECT_EQ(stored(), CampaignState::BATTLE);

        Brevane::EndBattleSystem::EndBattle(true);
        EXPECT_EQ(stored(), CampaignState::CAMPAIGN_WIN_STATS) << "after the won battle";
        ASSERT_TRUE(StepUntil(battle, [&] { return shown(main.battleWin.entity); }, 5.0f));
        ASSERT_TRUE(StepUntil(battle, [&] { return main.battleWin.controller->nextButton->interactable; }, 5.0f));
        main.battleWin.controller->nextButton->Click();
        ASSERT_TRUE(StepUntil(battle, [&] { return shown(main.perkSelection.entity); }, 3.0f));
        EXPECT_EQ(stored(), CampaignState::PERK_SELECTION) << "on the perk offer";

        ASSERT_TRUE(ChooseOfferedPerk(battle));
        ASSERT_TRUE(StepUntil(battle, [&] { return shown(main.unitsUpgrade.entity) || shown(main.bossSelection.entity); }, 3.0f));
        if (shown(main.unitsUpgrade.entity)) {
            EXPECT_EQ(stored(), CampaignState::UNITS_UPGRADE) << "on the units upgrade";
            const auto cards = main.unitsUpgrade.screen->classSelector->GetItems();
            ASSERT_FALSE(cards.empty());
            main.unitsUpgrade.screen->SelectClass(cards.front().second);
        }
        ASSERT_TRUE(StepUntil(battle, [&] { return shown(main.bossSelection.entity); }, 5.0f));
        EXPECT_EQ(stored(), CampaignState::BOSS_SELECTION) << "on the boss choice";

        const auto* offer = CampaignSystem::Campaign()->GetEntity().Get<Brevane::CampaignPossibleBattlesComponent>();
        ASSERT_TRUE(offer && !offer->PossibleBattles.empty());
        Ecs::STUB()->SendEvent(Brevane::BossSelectedEvent(offer->PossibleBattles.front()));
        ASSERT_TRUE(StepUntil(battle, [&] { return battle.Record().CountedDown == 2; }));
        EXPECT_EQ(stored(), CampaignState::BATTLE) << "in the chosen battle";

        Brevane::EndBattleSystem::EndBattle(false);
        EXPECT_EQ(stored(), CampaignState::CAMPAIGN_LOSE_STATS) << "after the lost battle";
        ASSERT_TRUE(StepUntil(battle, [&] { return shown(main.battleLose.entity); }, 5.0f));
        main.battleLose.screen->nextButton->Click();
        ASSERT_FALSE(CampaignSystem::Campaign()) << "next ended the run";
        EXPECT_NE(stored(), CampaignState::PERK_SELECTION) << "the ended run offers no perk";

        // A new run, stopped before its first battle has loaded.
        battle.StepSeconds(1.0f);
        ASSERT_TRUE(TestSupport::CampaignRuns::StartRun(0, 0));
        ASSERT_NE(stored(), CampaignState::BATTLE) << "still loading";
        store = battle.Store();
    }
    BattleHarness again(32, store);
    ASSERT_TRUE(again.IsMainOpen());
    again.StepSeconds(2.0f);
    EXPECT_FALSE(again.Main().perkSelection.entity->Has<Brevane::ActiveComponent>())
        << "no perk before the run's first battle";
    EXPECT_TRUE(OfferedPerks().empty());
}

} // namespace
} // namespace BattleFlowTest
