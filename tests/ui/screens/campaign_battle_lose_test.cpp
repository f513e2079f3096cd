// The screen after a lost campaign battle, in "Main" as the game builds it: the chat of the run's
// party, the morale bar, continue fighting the same battle at the same level, next ending the run,
// and a perk drawn for the hero meanwhile.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "interfaces/api/game_apis.h"
#include "tests/support/campaign_runs.h"
#include "interfaces/injection.h"
#include "battle/battle_config.h"
#include "battle/battlefield_components.h"
#include "battle/end_battle_system.h"
#include "ecs/ecs.h"
#include "items/group_components.h"
#include "meta/campaign_components.h"
#include "meta/campaign_markers.h"
#include "meta/campaign_system.h"
#include "meta/level_components.h"
#include "meta/morale_components.h"
#include "platform/art/art_library.h"
#include "platform/random.h"
#include "config/service/ecs_config_service.h"
#include "registry/nodes/items.h"
#include "registry/nodes/meta.h"
#include "interfaces/ads/rewarded_ads_listener.h"
#include "tests/support/battle_harness.h"
#include "ui/screens/campaign_battle_lose_ui_controller.h"
#include "ui/screens/campaign_battle_lose_ui_system.h"
#include "ui/screens/screen_components.h"

namespace {

using Brevane::CampaignSystem;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using TestSupport::BattleHarness;

constexpr const char* PERK = "heroes/novice/perks/hot-armor/perk";

bool StepUntil(BattleHarness& battle, const std::function<bool()>& done, float seconds = 20.0f) {
    for (int frames = 0; frames < static_cast<int>(seconds / BattleHarness::FRAME) && !done(); ++frames) battle.Step();
    return done();
}

class CampaignBattleLoseTest : public ::testing::Test {
protected:
    CampaignBattleLoseTest() : battle(29) {}

    void SetUp() override { ASSERT_TRUE(battle.IsMainOpen()); }

    Brevane::UI::CampaignBattleLoseUIController* Screen() { return battle.Main().battleLose.screen; }
    bool LoseShown() { return battle.Main().battleLose.entity->Has<Brevane::ActiveComponent>(); }
    void StartRun() {
        ASSERT_TRUE(TestSupport::CampaignRuns::StartRun(0, 0));
        ASSERT_TRUE(StepUntil(battle, [&] { return battle.Record().CountedDown == 1; }));
    }
    // Loses the battle being fought and waits for the lose screen.
    void Lose() {
        ASSERT_FALSE(LoseShown());
        Brevane::EndBattleSystem::EndBattle(false);
        ASSERT_TRUE(StepUntil(battle, [&] { return LoseShown(); }));
    }
    // The chat's shown messages: speaker's name key and phrase key.
    std::vector<std::pair<std::string, std::string>> Messages() {
        std::vector<std::pair<std::string, std::string>> out;
        auto* container = Screen()->chat->messageContainer.Get();
        for (const auto& [key, view] : container->GetItems()) {
            const auto& nick = view->nickText->TextData();
            const auto& message = view->messageText->TextData();
            out.emplace_back(nick ? nick->TranslationKey.value_or("") : "", message ? message->TranslationKey.value_or("") : "");
        }
        return out;
    }
    static std::set<std::string> PartyChatNames() {
        std::set<std::string> names;
        for (const auto& unit : CampaignSystem::Campaign()->GetEntity().Get<Brevane::ActualCampaignDataComponent>()->Units)
            if (unit.UnitPath != "player") names.insert(unit.ChatNamePath);
        return names;
    }

    BattleHarness battle;
};

// The first battle lost: the starting party chats (never the hero), and continue fights the same
// battle at the same level again, as often as it is lost.
TEST_F(CampaignBattleLoseTest, ContinueFightsTheLostBattleAgainAtTheSameLevelAsOftenAsItIsLost) {
    StartRun();
    const auto campaign = CampaignSystem::Campaign();
    ASSERT_TRUE(campaign);
    const int32_t level = campaign->Get<Brevane::LevelComponent>().Level;
    const std::string path = campaign->Get<Brevane::CampaignSelectedLevelComponent>().SelectedLevelBattlePath;
    const std::set<std::string> names = PartyChatNames();
    ASSERT_EQ(names.size(), 4u) << "the starting party";

    for (int loss = 1; loss <= 2; ++loss) {
        SCOPED_TRACE(loss);
        Lose();
        EXPECT_TRUE(Screen()->objectToToggle->ActiveSelf());
        EXPECT_TRUE(Screen()->continueButton->GetSceneObject()->ActiveSelf());
        EXPECT_FALSE(Screen()->hardContinueButton->GetSceneObject()->ActiveSelf());
        EXPECT_FALSE(Screen()->repeatBattleButton->GetSceneObject()->ActiveSelf());
        EXPECT_EQ(Screen()->watchAdvertButton->GetSceneObject()->ActiveSelf(), loss == 1)
            << "the advert continue is offered until the lost battle has been fought again";
        battle.StepSeconds(12.0f);
        const auto messages = Messages();
        EXPECT_GE(messages.size(), 1u) << "the party says something";
        std::set<std::string> speakers;
        for (const auto& [nick, text] : messages) {
            EXPECT_TRUE(names.count(nick)) << nick << " is a party member's chat name";
            EXPECT_TRUE(speakers.insert(nick).second) << nick << " speaks once";
            EXPECT_EQ(text.rfind("chat.", 0), 0u) << text;
        }

        campaign->GetEntity().AddComponentIfAbsent(OstrumEcs::NewComponent<Brevane::CampaignAdsContinueComponent>());
        Screen()->continueButton->Click();
        Screen()->continueButton->Click(); // a second press while the screen hides loads nothing more
        EXPECT_FALSE(campaign->GetEntity().Has<Brevane::CampaignAdsContinueComponent>());
        ASSERT_TRUE(StepUntil(battle, [&] { return battle.Record().CountedDown == loss + 1; }));
        battle.StepSeconds(1.0f);
        EXPECT_EQ(battle.Record().CountedDown, loss + 1) << "one battle loaded";
        EXPECT_EQ(Ecs::NodesOf<Brevane::Nodes::CampaignProgressSystem_BattleNode>().size(), 1u);
        EXPECT_FALSE(Screen()->objectToToggle->ActiveSelf()) << "hidden by its clip";
        EXPECT_EQ(campaign->Get<Brevane::LevelComponent>().Level, level);
        EXPECT_EQ(campaign->Get<Brevane::CampaignSelectedLevelComponent>().SelectedLevelBattlePath, path);
        const auto field = Ecs::FirstNode<Brevane::Nodes::CampaignProgressSystem_BattleNode>();
        ASSERT_TRUE(field);
        const auto expected = OstrumEcs::EcsConfigService::Current().GetConfig<Brevane::BattleConfig>(path);
        EXPECT_EQ(field->Get<Brevane::BattleConfigComponent>().BattleConfig->BossConfigPath, expected->BossConfigPath);
    }
}

// Next ends the run and opens the main menu; the rewards were given when the battle was lost.
TEST_F(CampaignBattleLoseTest, NextEndsTheRunAndOpensTheMainMenu) {
    StartRun();
    Lose();
    Screen()->nextButton->Click();
    EXPECT_FALSE(CampaignSystem::Campaign());
    EXPECT_TRUE(battle.Main().mainMenuScreen->Has<Brevane::ActiveComponent>());
    EXPECT_FALSE(LoseShown());
    battle.StepSeconds(1.0f);
    EXPECT_FALSE(Screen()->objectToToggle->ActiveSelf());
    EXPECT_TRUE(Ecs::NodesOf<Brevane::Nodes::RewardSystem_RewardItemNode>().empty()) << "nothing left pending";
}

// A watched rewarded advert continues as the continue button does, only while the screen is up.
TEST_F(CampaignBattleLoseTest, AWatchedAdvertContinuesTheRunWhileTheScreenIsUp) {
    auto* ads = Brevane::Injection::ADS_API.Get();
    ASSERT_TRUE(ads);
    StartRun();
    ads->OnReward.Invoke();
    battle.StepSeconds(1.0f);
    EXPECT_EQ(battle.Record().CountedDown, 1) << "nothing while the battle is fought";
    Lose();
    // The button asks the listener for the rewarded video; nothing continues before it is watched.
    Screen()->watchAdvertButton->Click();
    EXPECT_TRUE(ads->Requests().count(Brevane::RewardedAdsListener::REWARDED_VIDEO));
    battle.StepSeconds(1.0f);
    EXPECT_TRUE(LoseShown());
    ads->OnReward.Invoke();
    ASSERT_TRUE(StepUntil(battle, [&] { return battle.Record().CountedDown == 2; }));
    EXPECT_FALSE(CampaignSystem::Campaign()->GetEntity().Has<Brevane::CampaignAdsContinueComponent>())
        << "the run's advert continue is taken";
}

// The bar from the morale before the battle to the morale now, both ways; no maximum, no bar.
TEST_F(CampaignBattleLoseTest, TheMoraleBarShowsTheBattlesChangeBothWays) {
    auto* bar = Screen()->moraleBar.Get();
    ASSERT_TRUE(bar);
    struct Case {
        int32_t max, morale, delta;
        float main, behind;
        const char* behindSprite;
    } cases[] = {
        {10, 7, -3, 0.7f, 1.0f, "lose-morale-fall"}, // lost 3: the loss stands behind the new value
        {10, 6, 2, 0.4f, 0.6f, "lose-morale-rise"},  // gained 2: the gain stands behind the old value
        {10, 10, 0, 1.0f, 1.0f, "lose-morale-fall"},
        {0, 5, -1, 0.0f, 0.0f, "lose-morale-fall"},  // no maximum: an empty bar
        {-4, 5, 1, 0.0f, 0.0f, "lose-morale-fall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.max) + "/" + std::to_string(c.morale) + "/" + std::to_string(c.delta));
        Screen()->SetMorale(c.max, c.morale, c.delta);
        EXPECT_FLOAT_EQ(bar->mainBar->FillAmount(), c.main);
        EXPECT_FLOAT_EQ(bar->deltaBar->FillAmount(), c.behind);
        EXPECT_EQ(bar->deltaBar->SpriteId(), c.behindSprite);
    }
}

// The screen sets the bar from the run: the battle's morale change behind the morale now.
TEST_F(CampaignBattleLoseTest, TheScreenShowsTheRunsMoraleWithTheBattlesChange) {
    StartRun();
    const auto campaign = CampaignSystem::Campaign();
    auto* morale = campaign->GetEntity().Get<Brevane::CampaignMoraleComponent>();
    ASSERT_TRUE(morale);
    const auto delta = Ecs::FirstNode<Brevane::Nodes::MoraleSystem_BattleDeltaMoraleNode>();
    ASSERT_TRUE(delta);
    morale->MaxMorale = 20;
    morale->Morale = 12;
    delta->Get<Brevane::MoraleBattleDeltaComponent>().MoraleDelta = -4;
    Lose();
    auto* bar = Screen()->moraleBar.Get();
    const auto* after = campaign->GetEntity().Get<Brevane::CampaignMoraleComponent>();
    const int32_t now = after->Morale;
    const int32_t change = Ecs::FirstNode<Brevane::Nodes::MoraleSystem_BattleDeltaMoraleNode>()
                               ? Ecs::FirstNode<Brevane::Nodes::MoraleSystem_BattleDeltaMoraleNode>()
                                     ->Get<Brevane::MoraleBattleDeltaComponent>().MoraleDelta
                               : 0;
    EXPECT_FLOAT_EQ(bar->deltaBar->FillAmount(), static_cast<float>(now - change) / 20.0f);
    EXPECT_FLOAT_EQ(bar->mainBar->FillAmount(), static_cast<float>(now) / 20.0f);
    EXPECT_LT(change, 0);
}

// A perk drawn for the hero joins it and is equipped; the dialog shows it only while the screen is up.
TEST_F(CampaignBattleLoseTest, ADrawnPerkIsEquippedAndShownOnlyWhileTheScreenIsUp) {
    auto perkApi = Brevane::Injection::PERK_API;
    ASSERT_TRUE(perkApi);
    const auto hero = battle.Hero();
    ASSERT_TRUE(hero);
    auto equipped = [&] {
        int count = 0;
        const auto* heroGroup = hero->Get<Brevane::UnitGroupComponent>();
        for (const auto& node : Ecs::NodesOf<Brevane::Nodes::PerkSelectionSystem_EquippedCampaignPerkNode>()) {
            const auto* group = node->GetEntity().Get<Brevane::UnitGroupComponent>();
            if (node->GetEntity().ConfigPath.value_or("") == PERK && group && group->GroupId == heroGroup->GroupId) ++count;
        }
        return count;
    };
    StartRun();
    perkApi->OnPerkRandomedCallback.Invoke(PERK);
    EXPECT_EQ(equipped(), 1);
    EXPECT_FALSE(Screen()->newPerkDialog->ActiveInHierarchy());

    Lose();
    Screen()->inputBlocker->SetActive(true); // as a draw asked for would leave it
    perkApi->OnPerkRandomedCallback.Invoke(PERK);
    EXPECT_EQ(equipped(), 2);
    EXPECT_TRUE(Screen()->newPerkDialog->ActiveInHierarchy());
    EXPECT_FALSE(Screen()->inputBlocker->ActiveSelf());
    EXPECT_EQ(Screen()->perkSelectionElement->perkImage->image->SpriteId(), "perks-novice-hot-armor");
    Screen()->continueButton->Click();
    EXPECT_FALSE(Screen()->newPerkDialog->ActiveSelf()) << "closed before the battle loads";
}

// Without a run the screen still shows, without chat or morale, and next leads to the menu.
TEST_F(CampaignBattleLoseTest, WithoutARunTheScreenShowsWhatItCanAndNextLeadsToTheMenu) {
    ASSERT_FALSE(CampaignSystem::Campaign());
    Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::CAMPAIGN_LOSE));
    ASSERT_TRUE(LoseShown());
    battle.StepSeconds(6.0f);
    EXPECT_TRUE(Messages().empty());
    Screen()->continueButton->Click();
    battle.StepSeconds(2.0f);
    EXPECT_EQ(battle.Record().CountedDown, 0) << "no battle to fight again";
    EXPECT_TRUE(Screen()->objectToToggle->ActiveSelf()) << "the screen stays for next";
    Screen()->nextButton->Click();
    EXPECT_TRUE(battle.Main().mainMenuScreen->Has<Brevane::ActiveComponent>());
}

} // namespace
