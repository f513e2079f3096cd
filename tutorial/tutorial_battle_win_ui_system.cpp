/*
 * Connects the active win screen with the rewards of the battle just won. The screen's arrival
 * opens its view in the waiting state; the rewards event then gathers the reward entities, turns
 * them into card data and passes both lists to that view.
 */
#include "tutorial/tutorial_battle_win_ui_system.h"

#include <vector>

#include "ecs/ecs.h"
#include "items/reward_markers.h"
#include "meta/reward_ui_data_of.h"
#include "tutorial/tutorial_battle_win_ui_controller.h"
#include "tutorial/tutorial_scene_components.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

void TutorialBattleWinUISystem::ActivateScreen(OstrumEcs::NodeAddedEvent&, ActiveTutorialBattleWinUINode& node) {
    if (auto* view = node.Get<TutorialBattleWinUIControllerComponent>().TutorialBattleWinUIController.Get())
        view->Show();
}

void TutorialBattleWinUISystem::LoadReward(RewardsCreatedEvent&, OstrumEcs::EntityStubNode&) {
    const auto screen = Ecs::FirstNode<ActiveTutorialBattleWinUINode>();
    // Leaving here keeps the not-shown marks, so these rewards can still be listed by a later
    // event.
    if (!screen) return;
    const std::vector<EntityPtr> oneOff = RewardsOf<OneOffRewardNode>();
    const std::vector<EntityPtr> repeat = RewardsOf<RepeatRewardNode>();
    const std::vector<RewardUIData> oneOffCards = RewardUIDataOf(oneOff);
    const std::vector<RewardUIData> repeatCards = RewardUIDataOf(repeat);
    // The marks come off only after both lists and their cards are gathered, so the removal cannot
    // disturb the gathering.
    for (const auto* list : {&oneOff, &repeat})
        for (const EntityPtr& reward : *list) reward->RemoveIfPresent<NotShowedRewardComponent>();
    if (auto* view = screen->Get<TutorialBattleWinUIControllerComponent>().TutorialBattleWinUIController.Get())
        view->ShowReward(oneOffCards, repeatCards);
}

} // namespace Brevane
