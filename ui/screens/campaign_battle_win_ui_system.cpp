/*
 * Drives the screen after a won campaign battle, from its first showing to the choice of what
 * follows. The screen's node brings up the controller with the run's progress and morale, the
 * reward event fills in the cards, and the close event picks the main menu, perk selection or boss
 * selection. Nothing is stored between events: each handler looks up the nodes it needs again. The
 * reward event is ignored while there is no active controller, so the screen has to be up before
 * the rewards are announced.
 */
#include "ui/screens/campaign_battle_win_ui_system.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "battle/end_battle_system.h"
#include "ecs/ecs.h"
#include "items/daily_quest_components.h"
#include "items/reward_markers.h"
#include "meta/campaign_components.h"
#include "meta/campaign_events.h"
#include "meta/campaign_scaling_config.h"
#include "meta/level_components.h"
#include "meta/morale_components.h"
#include "meta/reward_ui_data_of.h"
#include "platform/log.h"
#include "presentation/screen_events.h"
#include "registry/nodes/items.h"
#include "registry/nodes/tutorial.h"
#include "ui/screens/battle_win_ui_controller.h"
#include "ui/screens/campaign_screen_components.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

namespace {

UI::BattleWinUIController* ActiveController() {
    const auto node = Ecs::FirstNode<CampaignBattleWinUISystem::ActiveCampaignWinUINode>();
    return node ? node->Get<BattleWinUIControllerComponent>().BattleWinUIController.Get() : nullptr;
}

// Returns the address of the node's component, not a copy, so use it within the handler and do not
// store it.
const CampaignMoraleComponent* CampaignMorale() {
    const auto node = Ecs::FirstNode<Nodes::MoraleSystem_CampaignMoraleNode>();
    return node ? &node->Get<CampaignMoraleComponent>() : nullptr;
}

// The scaling record, none (logged) when it is missing: the checks then answer no, never throw out
// of the screen's button or the start-up's restore.
std::shared_ptr<const CampaignScalingConfig> Scaling() {
    try {
        return CampaignScalingConfig::INSTANCE();
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("No \"") + std::string(CampaignScalingConfig::KEY) + "\": " + error.what());
        return nullptr;
    }
}

} // namespace

// Levels count from 0: with a pool of 10, level 9 is finished and level 8 is not. The size is made
// signed before the subtraction, so an empty pool gives -1 and counts as finished instead of
// wrapping to a huge number.
bool CampaignBattleWinUISystem::IsCampaignFinished(const CampaignNode& campaign) {
    const auto pools = static_cast<int64_t>(campaign.Get<CampaignLevelsPoolComponent>().LevelsPool.size());
    return campaign.Get<LevelComponent>().Level >= pools - 1;
}

// With a limit of 5, level 5 still offers a perk and level 6 does not. A missing scaling record
// means no perk.
bool CampaignBattleWinUISystem::IsPerkAvailable(const CampaignNode& campaign) {
    const auto scaling = Scaling();
    return scaling && scaling->LevelUpUntilLevel >= campaign.Get<LevelComponent>().Level;
}

bool CampaignBattleWinUISystem::IsPseudoBoss(const CampaignNode& campaign) {
    const auto scaling = Scaling();
    return scaling && campaign.Get<LevelComponent>().Level == scaling->PseudoLastBossLevel;
}

void CampaignBattleWinUISystem::ActivateScreen(OstrumEcs::NodeAddedEvent&, ActiveCampaignWinUINode& node) {
    UI::BattleWinUIController* controller = node.Get<BattleWinUIControllerComponent>().BattleWinUIController.Get();
    if (!controller) return;
    controller->Show();
    const auto campaign = Ecs::FirstNode<CampaignNode>();
    // Set before the morale check, so it reaches the screen even when the morale is missing.
    // Without a campaign the run counts as not complete.
    controller->SetRunComplete(campaign && IsCampaignFinished(*campaign));
    const CampaignMoraleComponent* morale = CampaignMorale();
    if (!morale) {
        Platform::Log::Error("The campaign win screen finds no campaign morale: its morale bar stays as it was");
        return;
    }
    const auto delta = Ecs::FirstNode<Nodes::MoraleSystem_BattleDeltaMoraleNode>();
    controller->SetMorale(morale->MaxMorale, morale->Morale, delta ? delta->Get<MoraleBattleDeltaComponent>().MoraleDelta : 0);
}

void CampaignBattleWinUISystem::LoadReward(RewardsCreatedEvent&, OstrumEcs::EntityStubNode&) {
    // Another result screen (the tutorial's) keeps the rewards for itself.
    UI::BattleWinUIController* controller = ActiveController();
    if (!controller) return;
    const std::vector<EntityPtr> oneOff = RewardsOf<Nodes::TutorialBattleWinUISystem_OneOffRewardNode>();
    const std::vector<EntityPtr> repeat = RewardsOf<Nodes::TutorialBattleWinUISystem_RepeatRewardNode>();
    const std::vector<EntityPtr> quests = RewardsOf<Nodes::TutorialBattleWinUISystem_DailyQuestRewardNode>();
    const std::vector<RewardUIData> oneOffCards = RewardUIDataOf(oneOff);
    const std::vector<RewardUIData> repeatCards = RewardUIDataOf(repeat);
    // Daily-quest cards never show a level.
    const std::vector<RewardUIData> questCards = RewardUIDataOf(quests, false);
    // The marker comes off only after all three lists have been gathered and turned into cards, so
    // removing it cannot change which rewards are shown.
    for (const auto* list : {&oneOff, &repeat, &quests})
        for (const EntityPtr& reward : *list) reward->RemoveIfPresent<NotShowedRewardComponent>();

    // Stays empty without a daily-quest state; the reward cards are shown all the same.
    std::optional<int64_t> lastUpdate;
    if (const auto state = Ecs::FirstNode<Nodes::DailyQuestSystem_DailyQuestStateNode>())
        lastUpdate = state->Get<DailyQuestStateComponent>().DailyRewardLastUpdateTime;
    else
        Platform::Log::Error("The campaign win screen finds no daily-quest state: it shows no daily timer");
    controller->ShowReward(oneOffCards, repeatCards, questCards, lastUpdate);
}

void CampaignBattleWinUISystem::ContinueOrEndCampaign(CloseCampaignBattleStatsEvent&, OstrumEcs::EntityStubNode&) {
    const auto screen = Ecs::FirstNode<ActiveCampaignWinUINode>();
    // The lose screen's system handles the same close event, so each of the two acts only while
    // its own screen is active.
    if (!screen) return;
    UI::BattleWinUIController* controller = screen->Get<BattleWinUIControllerComponent>().BattleWinUIController.Get();
    const auto campaign = Ecs::FirstNode<CampaignNode>();
    if (!campaign) {
        // Nothing to go on with: the rewards are the player's and the menu opens.
        Platform::Log::Error("The campaign win screen's next button finds no campaign: the main menu opens");
        if (controller) controller->HideAnimation();
        EndBattleSystem::GiveRewardsToPlayer();
        Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::MAIN_MENU));
        return;
    }
    // Worked out before EndCampaignEvent is sent, while the campaign can still be asked.
    const bool finished = IsCampaignFinished(*campaign);
    const CampaignMoraleComponent* morale = CampaignMorale();
    if (!morale)
        Platform::Log::Error("The campaign win screen's next button finds no campaign morale: the run goes on");
    // Morale of 0 or less stops an unfinished run, while 1 is enough to go on. A finished run
    // passes even at 0, since no further battle needs the morale, and missing morale does not
    // block either.
    if (morale && morale->Morale < 1 && !finished) {
        // The run cannot go on; the screen stays and only its menu button leads away.
        if (controller) controller->ShowMorale();
        return;
    }
    // Only logs. Without the record both scaling checks below answer no, so an unfinished run goes
    // to boss selection.
    if (!Scaling())
        Platform::Log::Error("The campaign win screen finds no campaign scaling: no perk is offered");
    if (controller) controller->HideAnimation();
    ScreenTypes next = ScreenTypes::BOSS_SELECTION;
    if (finished) {
        Ecs::STUB()->SendEvent(EndCampaignEvent{});
        EndBattleSystem::GiveRewardsToPlayer();
        next = ScreenTypes::MAIN_MENU;
    } else if (IsPseudoBoss(*campaign)) {
        // The same value as the default, but this branch keeps the perk check from being reached.
        // With a pseudo-boss level of 5 and a perk limit of 8, level 5 leads to boss selection
        // without a perk.
        next = ScreenTypes::BOSS_SELECTION;
    } else if (IsPerkAvailable(*campaign)) {
        next = ScreenTypes::PERK_SELECTION;
    }
    // Sent last, after a finished run has been ended and its rewards given.
    Ecs::STUB()->SendEvent(ChangeScreenEvent(next));
}

} // namespace Brevane
