// A run the game stopped in, started again: the continue-campaign screen stands between the start
// and the run, with the perks the run took; continuing takes the run on where it stopped, with its
// party, morale and perks, and restarting plays the location afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_config.h"
#include "battle/battlefield_components.h"
#include "config/service/ecs_config_service.h"
#include "battle/end_battle_system.h"
#include "ecs/ecs.h"
#include "interfaces/api/campaign_state.h"
#include "items/disintegration_system.h"
#include "items/economy_components.h"
#include "items/ownership_components.h"
#include "meta/campaign_components.h"
#include "meta/campaign_markers.h"
#include "meta/campaign_system.h"
#include "meta/hero_selection_system.h"
#include "meta/level_components.h"
#include "meta/morale_components.h"
#include "meta/perk_selected_event.h"
#include "meta/progress_keys.h"
#include "platform/settings_store.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/items.h"
#include "registry/nodes/meta.h"
#include "registry/nodes/ui_screens.h"
#include "tests/support/battle_harness.h"
#include "tests/support/campaign_runs.h"
#include "ui/screens/battle_win_ui_controller.h"
#include "ui/screens/boss_selection_events.h"
#include "ui/screens/continue_campaign_screen.h"
#include "ui/screens/new_location_screen.h"
#include "ui/screens/screen_components.h"
#include "ui/screens/units_upgrade_screen.h"

namespace ContinueCampaignStartTest {
namespace {

using Brevane::CampaignSystem;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using TestSupport::BattleHarness;

bool StepUntil(BattleHarness& game, const std::function<bool()>& done, float seconds = 10.0f) {
    for (int frames = 0; frames < static_cast<int>(seconds / BattleHarness::FRAME) && !done(); ++frames) game.Step();
    return done();
}

bool Shown(const EntityPtr& screen) { return screen && screen->Has<Brevane::ActiveComponent>(); }

// The run's perks the hero wears, by record path.
std::vector<std::string> WornPerks() {
    std::vector<std::string> perks;
    for (const auto& node : Ecs::NodesOf<Brevane::Nodes::PerkSelectionSystem_EquippedCampaignPerkNode>())
        perks.push_back(node->GetEntity().ConfigPath.value_or(""));
    std::sort(perks.begin(), perks.end());
    return perks;
}

// The battle on the field: its boss's record path and the level it was loaded at.
std::pair<std::string, int32_t> FieldBattle() {
    const auto field = Ecs::FirstNode<Brevane::Nodes::CampaignProgressSystem_CampaignBattleFieldNode>();
    if (!field) return {"", -1};
    const auto* config = field->GetEntity().Get<Brevane::BattleConfigComponent>();
    std::string boss = config && config->BattleConfig ? config->BattleConfig->BossConfigPath : "";
    return {boss, field->Get<Brevane::LevelComponent>().Level};
}

std::string BossOf(const std::string& battle) {
    return OstrumEcs::EcsConfigService::Current().GetConfig<Brevane::BattleConfig>(battle)->BossConfigPath;
}

int64_t HeldGold() {
    const auto gold = Ecs::FirstNode<Brevane::Nodes::TopPanelSystem_SelfGoldNode>();
    return gold ? gold->Get<Brevane::CountComponent>().Count : -1;
}

// The pending rewards a run's end hands over (equipment waits for the disintegration screen):
// their count, and the gold among them.
std::pair<std::size_t, int64_t> PendingHandedOver() {
    std::size_t count = 0;
    int64_t gold = 0;
    for (const auto& node : Ecs::NodesOf<Brevane::Nodes::RewardSystem_RewardItemNode>()) {
        if (Brevane::DisintegrationSystem::WaitsForDisintegration(node->GetEntity())) continue;
        ++count;
        if (node->GetEntity().ConfigPath == "items/gold") gold += node->GetEntity().Get<Brevane::CountComponent>()->Count;
    }
    return {count, gold};
}

std::vector<std::string> Party() {
    std::vector<std::string> units;
    if (const auto campaign = CampaignSystem::Campaign())
        for (const auto& unit : campaign->GetEntity().Get<Brevane::ActualCampaignDataComponent>()->Units)
            units.push_back(unit.UnitPath + " " + unit.ChatNamePath + " " + std::to_string(unit.Level));
    return units;
}

// A won battle's end, then on through what the run offers (the first perk, class and boss each
// time) until its next battle has counted down.
bool WinOnToTheNextBattle(BattleHarness& game) {
    const auto& main = game.Main();
    const int fought = game.Record().CountedDown;
    Brevane::EndBattleSystem::EndBattle(true);
    if (!StepUntil(game, [&] { return Shown(main.battleWin.entity); }, 5.0f)) return false;
    if (!StepUntil(game, [&] { return main.battleWin.controller->nextButton->interactable; }, 5.0f)) return false;
    main.battleWin.controller->nextButton->Click();
    const auto act = [&](const EntityPtr& screen, const std::function<void()>& action) {
        action();
        return StepUntil(game, [&] { return !Shown(screen); }, 3.0f);
    };
    for (int frames = 0; frames < 60 * 30 && game.Record().CountedDown == fought; ++frames) {
        if (Shown(main.perkSelection.entity)) {
            const auto perks = Ecs::NodesOf<Brevane::Nodes::PerkSelectionSystem_RewardPerkNode>();
            if (!perks.empty() && !act(main.perkSelection.entity, [&] {
                    Ecs::STUB()->SendEvent(Brevane::PerkSelectedEvent(*perks.front()->GetEntity().ConfigPath));
                }))
                return false;
        } else if (Shown(main.unitsUpgrade.entity)) {
            const auto cards = main.unitsUpgrade.screen->classSelector->GetItems();
            if (!cards.empty() && !act(main.unitsUpgrade.entity, [&] { main.unitsUpgrade.screen->SelectClass(cards.front().second); }))
                return false;
        } else if (Shown(main.newLocation.entity)) {
            if (!act(main.newLocation.entity, [&] { main.newLocation.screen->startButton->Click(); })) return false;
        } else if (Shown(main.bossSelection.entity)) {
            const auto* offer = CampaignSystem::Campaign()->GetEntity().Get<Brevane::CampaignPossibleBattlesComponent>();
            if (offer && !offer->PossibleBattles.empty() && !act(main.bossSelection.entity, [&] {
                    Ecs::STUB()->SendEvent(Brevane::BossSelectedEvent(offer->PossibleBattles.front()));
                }))
                return false;
        }
        game.Step();
    }
    return game.Record().CountedDown == fought + 1;
}

// What a run stopped in its battle left behind, as the start that follows finds it.
struct StoppedRun {
    std::shared_ptr<Platform::MemorySettingsBackend> store;
    std::vector<std::string> passed, perks, party;
    int32_t morale = -1, location = -1;
};

// A run at the first location played to its battle at the given level and stopped there, a second
// into the fight, as a process killed then leaves it.
StoppedRun PlayAndStop(uint64_t seed, int32_t level) {
    StoppedRun stopped;
    BattleHarness game(seed);
    EXPECT_TRUE(game.IsMainOpen());
    EXPECT_TRUE(TestSupport::CampaignRuns::StartRun(0, 0));
    EXPECT_TRUE(StepUntil(game, [&] { return game.Record().CountedDown == 1; }, 20.0f));
    for (int32_t won = 0; won < level; ++won) {
        SCOPED_TRACE("won " + std::to_string(won));
        EXPECT_TRUE(WinOnToTheNextBattle(game));
        if (::testing::Test::HasFailure()) return stopped;
    }
    game.StepSeconds(1.0f);
    const auto campaign = CampaignSystem::Campaign();
    EXPECT_TRUE(campaign);
    if (!campaign) return stopped;
    EXPECT_EQ(campaign->Get<Brevane::LevelComponent>().Level, level);
    stopped.passed = campaign->Get<Brevane::CampaignLevelsPoolComponent>().PassedLevels;
    stopped.perks = WornPerks();
    stopped.party = Party();
    stopped.morale = campaign->GetEntity().Get<Brevane::CampaignMoraleComponent>()->Morale;
    stopped.location = campaign->GetEntity().Get<Brevane::CurrentLocationComponent>()->LocationNumber;
    stopped.store = std::make_shared<Platform::MemorySettingsBackend>(*game.Store());
    return stopped;
}

// The next start on what the stopped run saved: the continue-campaign screen, with one card per
// perk the run took, and the run behind it as it stood.
void ExpectTheScreenOffers(BattleHarness& game, const StoppedRun& stopped) {
    ASSERT_TRUE(game.IsMainOpen());
    const auto& screen = game.Main().continueCampaign;
    ASSERT_TRUE(StepUntil(game, [&] { return Shown(screen.entity); }, 3.0f)) << "the screen opens at start-up";
    EXPECT_FALSE(Shown(game.Main().battleLose.entity));
    EXPECT_TRUE(screen.screen->objectToToggle->ActiveSelf());
    std::vector<std::string> cards;
    for (const auto& [path, card] : screen.screen->perksContainer->GetItems()) cards.push_back(path);
    std::sort(cards.begin(), cards.end());
    EXPECT_EQ(cards, stopped.perks) << "a card per perk the run took";
    EXPECT_TRUE(screen.screen->continueButton->GetSceneObject()->ActiveSelf());
    const EntityPtr hero = Brevane::HeroSelectionSystem::SelectedHero();
    ASSERT_TRUE(hero);
    const auto* held = hero->Get<Brevane::ActualCampaignDataComponent>();
    ASSERT_TRUE(held) << "the hero holds the stored run for the screen";
    EXPECT_EQ(held->TakenBosses, stopped.passed);
    EXPECT_EQ(WornPerks(), stopped.perks) << "the run's perks are back on the hero, once";
    EXPECT_EQ(Party(), stopped.party);
}

TEST(ContinueCampaignStartTest, ContinuingARunStoppedInItsThirdBattleFightsItAtLevelTwoWithItsPerksPartyAndMorale) {
    const StoppedRun stopped = PlayAndStop(91, 2);
    ASSERT_FALSE(::testing::Test::HasFailure());
    ASSERT_EQ(stopped.passed.size(), 3u);
    ASSERT_FALSE(stopped.perks.empty()) << "the first location offers perks on the way";

    BattleHarness game(92, stopped.store);
    ExpectTheScreenOffers(game, stopped);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const int fought = game.Record().CountedDown;
    game.Main().continueCampaign.screen->continueButton->Click();
    ASSERT_TRUE(StepUntil(game, [&] { return game.Record().CountedDown == fought + 1; }, 20.0f)) << "the battle loads";
    EXPECT_EQ(FieldBattle(), (std::pair<std::string, int32_t>{BossOf(stopped.passed.back()), 2}));
    EXPECT_FALSE(Shown(game.Main().continueCampaign.entity));
    const auto campaign = CampaignSystem::Campaign();
    ASSERT_TRUE(campaign);
    EXPECT_EQ(campaign->Get<Brevane::LevelComponent>().Level, 2);
    EXPECT_EQ(campaign->Get<Brevane::CampaignLevelsPoolComponent>().PassedLevels, stopped.passed);
    EXPECT_EQ(WornPerks(), stopped.perks) << "the perks are worn in the battle, none twice";
    EXPECT_EQ(Party(), stopped.party);
    EXPECT_EQ(campaign->GetEntity().Get<Brevane::CampaignMoraleComponent>()->Morale, stopped.morale);
    // The stopped battle counted as lost: fighting it again took the run's one retry.
    EXPECT_FALSE(campaign->GetEntity().Has<Brevane::CampaignAdsContinueComponent>());
    EXPECT_EQ(Brevane::GameProgressSlots::CONTINUE_CAMPAIGN_AVAILABILITY.GetFromPrefs(), false);
    EXPECT_FALSE(Brevane::HeroSelectionSystem::SelectedHero()->Has<Brevane::ActualCampaignDataComponent>())
        << "the run lives on its campaign alone";
    // What is stored from here on is the campaign's own run.
    const auto storedRun = Brevane::GameProgressSlots::ACTUAL_CAMPAIGN.GetFromPrefs();
    ASSERT_TRUE(storedRun);
    EXPECT_EQ(storedRun->Units.size(), campaign->GetEntity().Get<Brevane::ActualCampaignDataComponent>()->Units.size());
}

TEST(ContinueCampaignStartTest, RestartingPlaysTheLocationAgainFromLevelZeroAndTakesTheStoredRunAway) {
    const StoppedRun stopped = PlayAndStop(93, 2);
    ASSERT_FALSE(::testing::Test::HasFailure());
    BattleHarness game(94, stopped.store);
    ExpectTheScreenOffers(game, stopped);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const auto [pending, pendingGold] = PendingHandedOver();
    ASSERT_GT(pendingGold, 0) << "the two won battles' gold waits for the run's end";
    const int64_t gold = HeldGold();
    const int fought = game.Record().CountedDown;
    game.Main().continueCampaign.screen->restartButton->Click();
    ASSERT_TRUE(StepUntil(game, [&] { return game.Record().CountedDown == fought + 1; }, 20.0f)) << "a battle loads";
    const auto campaign = CampaignSystem::Campaign();
    ASSERT_TRUE(campaign);
    EXPECT_EQ(campaign->Get<Brevane::LevelComponent>().Level, 0);
    EXPECT_EQ(campaign->Get<Brevane::CampaignLevelsPoolComponent>().PassedLevels.size(), 1u);
    EXPECT_EQ(FieldBattle().second, 0);
    EXPECT_EQ(campaign->GetEntity().Get<Brevane::CurrentLocationComponent>()->LocationNumber, stopped.location);
    EXPECT_EQ(campaign->GetEntity().Get<Brevane::CampaignDifficultyComponent>()->Difficulty, 0);
    EXPECT_TRUE(campaign->GetEntity().Has<Brevane::CampaignAdsContinueComponent>()) << "a new run's retry";
    EXPECT_TRUE(WornPerks().empty()) << "the given-up run's perks went with it";
    EXPECT_FALSE(Brevane::HeroSelectionSystem::SelectedHero()->Has<Brevane::ActualCampaignDataComponent>());
    EXPECT_EQ(Brevane::GameProgressSlots::CAMPAIGN_CURRENT_LEVEL.GetFromPrefs(), 0);
    // What the given-up run won is the player's, as at any run's end.
    EXPECT_EQ(PendingHandedOver().first, 0u) << pending << " rewards were pending";
    EXPECT_EQ(HeldGold(), gold + pendingGold);
}

// Stopped in its first battle the run has taken no perk: the screen shows no card and continuing
// fights that battle at level 0. Stopped again on the screen itself, the next start offers the
// same run once more: standing on the screen changes nothing that is stored.
TEST(ContinueCampaignStartTest, ARunWithoutPerksShowsNoCardAndAStartStoppedOnTheScreenOffersItAgain) {
    const StoppedRun stopped = PlayAndStop(95, 0);
    ASSERT_FALSE(::testing::Test::HasFailure());
    ASSERT_TRUE(stopped.perks.empty());
    std::shared_ptr<Platform::MemorySettingsBackend> onTheScreen;
    {
        BattleHarness game(96, stopped.store);
        ExpectTheScreenOffers(game, stopped);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        game.StepSeconds(1.0f);
        onTheScreen = std::make_shared<Platform::MemorySettingsBackend>(*game.Store());
    }
    BattleHarness game(97, onTheScreen);
    ExpectTheScreenOffers(game, stopped);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const int fought = game.Record().CountedDown;
    game.Main().continueCampaign.screen->continueButton->Click();
    ASSERT_TRUE(StepUntil(game, [&] { return game.Record().CountedDown == fought + 1; }, 20.0f));
    EXPECT_EQ(FieldBattle(), (std::pair<std::string, int32_t>{BossOf(stopped.passed.front()), 0}));
    EXPECT_TRUE(WornPerks().empty());
}

// Stopped on a screen between battles, the run goes on there: a won battle's perk offer.
TEST(ContinueCampaignStartTest, ARunStoppedOnItsPerkOfferGoesOnThereWhenContinued) {
    std::shared_ptr<Platform::MemorySettingsBackend> store;
    {
        BattleHarness game(98);
        ASSERT_TRUE(game.IsMainOpen());
        ASSERT_TRUE(TestSupport::CampaignRuns::StartRun(0, 0));
        ASSERT_TRUE(StepUntil(game, [&] { return game.Record().CountedDown == 1; }, 20.0f));
        Brevane::EndBattleSystem::EndBattle(true);
        const auto& main = game.Main();
        ASSERT_TRUE(StepUntil(game, [&] { return Shown(main.battleWin.entity); }, 5.0f));
        ASSERT_TRUE(StepUntil(game, [&] { return main.battleWin.controller->nextButton->interactable; }, 5.0f));
        main.battleWin.controller->nextButton->Click();
        ASSERT_TRUE(StepUntil(game, [&] { return Shown(main.perkSelection.entity); }, 3.0f));
        store = std::make_shared<Platform::MemorySettingsBackend>(*game.Store());
    }
    BattleHarness game(99, store);
    ASSERT_TRUE(game.IsMainOpen());
    const auto& main = game.Main();
    ASSERT_TRUE(StepUntil(game, [&] { return Shown(main.continueCampaign.entity); }, 3.0f));
    EXPECT_FALSE(Shown(main.perkSelection.entity)) << "not before the player chose to continue";
    main.continueCampaign.screen->continueButton->Click();
    ASSERT_TRUE(StepUntil(game, [&] { return Shown(main.perkSelection.entity); }, 3.0f));
    EXPECT_FALSE(Shown(main.continueCampaign.entity));
    EXPECT_FALSE(Ecs::NodesOf<Brevane::Nodes::PerkSelectionSystem_RewardPerkNode>().empty()) << "the stored offer";
}

} // namespace
} // namespace ContinueCampaignStartTest
