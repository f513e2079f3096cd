#pragma once
#include <vector>

#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "presentation/reward_ui_data.h"
#include "ui/rewards/battle_win_reward_container.h"
#include "ui/text/animator_eventor.h"

namespace Brevane::UI {

// The screen after a won tutorial battle: the battle's reward as it comes, then the next button,
// which goes on to the next tutorial battle (or the main menu after the last).
class TutorialBattleWinUIController : public Platform::BehaviourOf<TutorialBattleWinUIController> {
public:
    static constexpr const char* HIDE = "Hide";

    Platform::Ref<Platform::SceneObject> objectToToggle;
    Platform::Ref<Platform::SceneObject> miniLoader;
    Platform::Ref<Platform::Button> nextButton;
    Platform::Ref<Platform::SceneObject> oneOffRewardTitle;
    Platform::Ref<BattleWinRewardContainer> oneOffRewardsContainer;
    Platform::Ref<BattleWinRewardContainer> repeatRewardsContainer;
    Platform::Ref<AnimatorEventor> animator;

    void Start() override;

    void Show();
    void ShowReward(const std::vector<RewardUIData>& oneOffReward, const std::vector<RewardUIData>& repeatReward);
    // Acts once per showing: a second click while the screen folds away would load the next
    // battle and give the rewards again.
    void LoadNextLevelOrGoToMenu();
    void HideAnimation();
    void Hide();

private:
    Platform::RuntimeState<bool> wired_;
    Platform::RuntimeState<bool> left_;
};

} // namespace Brevane::UI
