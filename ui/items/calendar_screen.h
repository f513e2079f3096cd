#pragma once
#include <vector>

#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "presentation/reward_ui_data.h"
#include "ui/items/calendar_reward_selector.h"
#include "ui/rewards/battle_win_reward_container.h"

namespace Brevane::UI {

// The daily calendar: one page of the daily entries, all streak entries, and after a claim the
// counted rewards it gave in a detail panel. The blocker stands while a claim waits for its answer.
class CalendarScreen : public Platform::BehaviourOf<CalendarScreen> {
public:
    Platform::Ref<Platform::SceneObject> objectToToggle;
    Platform::Ref<CalendarRewardSelector> rewardSelector;
    Platform::Ref<CalendarRewardSelector> rewardStreakContainer;
    Platform::Ref<Platform::SceneObject> screenBlocker;
    Platform::Ref<Platform::SceneObject> detailReward;
    Platform::Ref<BattleWinRewardContainer> detailRewardContainer;
    Platform::Ref<Platform::Button> closeDetailButton;
    // Daily entries on one page; fewer than one counts as one.
    int dailyRewardsCount = 7;

    void Show();
    void Hide();
    // Releases the blocker and shows the entries afresh.
    void Fill(const std::vector<CalendarRewardUIData>& dailyRewards,
              const std::vector<CalendarRewardUIData>& streakRewards);
    // Claims through the calendar service; the blocker stands until its answer.
    void RequestReward(CalendarRewardUI* entry);
    void HideBlocker();
    void ShowDetailReward(const std::vector<RewardUIData>& rewards);
    int PageSize() const { return dailyRewardsCount < 1 ? 1 : dailyRewardsCount; }

    void Start() override;
};

} // namespace Brevane::UI
