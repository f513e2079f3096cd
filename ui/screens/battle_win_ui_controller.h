#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/stored/date_time.h"
#include "platform/layout.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "presentation/reward_ui_data.h"
#include "ui/rewards/battle_win_reward_container.h"
#include "ui/screens/delta_bar.h"
#include "ui/text/animator_eventor.h"
#include "ui/text/text_state_view.h"

namespace Brevane::UI {

// The screen after a won campaign battle: the party's morale before and after it, the battle's
// rewards in three lists (one-off, repeat, daily quest), the time left until the daily rewards
// renew, and the buttons that go on with the run or leave it.
class BattleWinUIController : public Platform::BehaviourOf<BattleWinUIController> {
public:
    static constexpr const char* HIDE = "Hide";
    static constexpr const char* MORALE = "ShowMorale";
    static constexpr const char* TIMER_KEY = "battle.daily-timer";

    Platform::Ref<Platform::SceneObject> miniLoader;
    Platform::Ref<Platform::SceneObject> objectToToggle;
    Platform::Ref<Platform::SceneObject> oneOffRewardTitle;
    Platform::Ref<Platform::SceneObject> repeatRewardTitle;
    Platform::Ref<Platform::SceneObject> questsRewardTitle;
    Platform::Ref<BattleWinRewardContainer> oneOffRewardsContainer;
    Platform::Ref<BattleWinRewardContainer> repeatRewardsContainer;
    Platform::Ref<BattleWinRewardContainer> questsRewardsContainer;
    Platform::Ref<Platform::LayoutGroup> dropContent;
    Platform::Ref<Platform::Button> nextButton;
    Platform::Ref<Platform::Button> menuButton;
    Platform::Ref<AnimatorEventor> animator;
    Platform::Ref<DeltaBar> moraleBar;
    Platform::Ref<MultiLanguage::TextState> dailyTimerText;
    // The title and the next button's caption, and their words after the run's last battle.
    Platform::Ref<MultiLanguage::TextState> titleText;
    Platform::Ref<MultiLanguage::TextState> nextText;
    std::string titleKey;
    std::string runCompleteTitleKey;
    std::string nextKey;
    std::string finishKey;

    void Start() override;

    void Show();
    void InitAndClearRewardBlock();
    void SetMorale(int32_t maxMorale, int32_t morale, int32_t moraleDelta);
    void ShowReward(const std::vector<RewardUIData>& oneOffReward, const std::vector<RewardUIData>& repeatReward,
                    const std::vector<RewardUIData>& questsReward, std::optional<int64_t> dailyRewardUpdateTime);
    void ShowMorale();
    // After the run's last battle the screen says the campaign is complete and its next button
    // finishes the run; before it, it is a battle won on the way.
    void SetRunComplete(bool isComplete);
    void HideAnimation();
    void Hide();
    void ShowPerksOrNoMorale();
    void EndCampaign();

    // The time left until the daily rewards renew, one day after their last renewal, as "hh:mm":
    // both times are client times; whole days are dropped, and a renewal already due shows 00:00.
    static std::string DailyTimerText(int64_t lastUpdateTicks, ::Utils::DateTime clientNow);

private:
    Platform::RuntimeState<bool> wired_;
};

} // namespace Brevane::UI
