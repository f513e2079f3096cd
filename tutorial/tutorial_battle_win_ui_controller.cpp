/*
 * Runs the win screen in three steps: Show opens it with the loader on and the next button locked,
 * ShowReward swaps the loader for the reward cards and unlocks the button, and the button's click
 * sends the player on and folds the screen away. Hide, reached through the clip's "Hide" event or
 * directly without an animator, empties both card lists for the next showing.
 */
#include "tutorial/tutorial_battle_win_ui_controller.h"

#include "battle/battle_events.h"
#include "battle/end_battle_system.h"
#include "ecs/ecs.h"
#include "platform/animation.h"
#include "meta/tutorial_events.h"

namespace Brevane::UI {

namespace {

void SetActive(const Platform::Ref<Platform::SceneObject>& o, bool active) {
    if (auto* object = o.Get()) object->SetActive(active);
}

void SetInteractable(const Platform::Ref<Platform::Button>& button, bool interactable) {
    if (auto* b = button.Get()) b->interactable = interactable;
}

void Clear(const Platform::Ref<BattleWinRewardContainer>& list) {
    if (auto* container = list.Get()) {
        // Hide can come before any reward was shown, so the container is initialised here too
        // before it is cleared.
        container->InitIfNeed();
        container->Clear();
    }
}

} // namespace

void TutorialBattleWinUIController::Start() {
    if (*wired_) return;
    *wired_ = true;
    if (auto* next = nextButton.Get()) next->onClick.AddListener([this] { LoadNextLevelOrGoToMenu(); });
    if (auto* eventor = animator.Get()) eventor->AddHandler(HIDE, [this] { Hide(); });
}

void TutorialBattleWinUIController::Show() {
    *left_ = false;
    SetActive(miniLoader, true);
    // The button stays locked until ShowReward, so the player cannot leave by it before the
    // rewards have arrived.
    SetInteractable(nextButton, false);
    SetActive(objectToToggle, true);
}

void TutorialBattleWinUIController::ShowReward(const std::vector<RewardUIData>& oneOffReward,
                                               const std::vector<RewardUIData>& repeatReward) {
    for (auto* list : {&oneOffRewardsContainer, &repeatRewardsContainer})
        if (auto* container = list->Get()) container->InitIfNeed();
    SetActive(miniLoader, false);
    SetInteractable(nextButton, true);
    // With no one-off rewards and two repeat ones, the one-off title and row are switched off and
    // two cards go into the repeat row.
    const bool hasOneOff = !oneOffReward.empty();
    SetActive(oneOffRewardTitle, hasOneOff);
    if (auto* container = oneOffRewardsContainer.Get()) {
        container->GetSceneObject()->SetActive(hasOneOff);
        if (hasOneOff) container->AddItems(oneOffReward);
    }
    if (!repeatReward.empty())
        if (auto* container = repeatRewardsContainer.Get()) container->AddItems(repeatReward);
}

void TutorialBattleWinUIController::LoadNextLevelOrGoToMenu() {
    if (*left_) return;
    *left_ = true;
    SetInteractable(nextButton, false);
    OstrumEcs::Ecs::STUB()->SendEvent(UnloadBattleEvent{});
    // The rewards are given before the continue event asks for the next battle.
    EndBattleSystem::GiveRewardsToPlayer();
    OstrumEcs::Ecs::STUB()->SendEvent(ContinueTutorialEvent{});
    HideAnimation();
}

void TutorialBattleWinUIController::HideAnimation() {
    Platform::Animator* clip = animator.Get() ? animator.Get()->Animator() : nullptr;
    if (!clip) {
        // Without a clip to say "Hide" the screen would stay up over the next one.
        Hide();
        return;
    }
    clip->SetTrigger(HIDE);
}

void TutorialBattleWinUIController::Hide() {
    SetActive(objectToToggle, false);
    // Show does not empty the lists, so without this the cards of one battle could still stand
    // there at the next win.
    Clear(oneOffRewardsContainer);
    Clear(repeatRewardsContainer);
}

} // namespace Brevane::UI
