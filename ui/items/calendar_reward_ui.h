#pragma once
#include <cstdint>

#include "ecs/engine/abstract_container.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "presentation/reward_ui_data.h"
#include "ui/rewards/reward_ui.h"

namespace Brevane::UI {

// What one calendar entry shows: its card, whether it was taken, whether it is the one claim open
// now, and its day.
struct CalendarRewardUIData {
    Brevane::RewardUIData RewardUIData;
    bool IsTaken = false;
    bool CanBeTaken = false;
    int32_t DayNumber = 0;
    // The day that comes up next while nothing can be taken yet.
    bool IsNext = false;
};

// One calendar entry: its reward card, a green check once taken, the take button while it can be
// claimed and its day number. A press on the take button raises OnClick with the view.
class CalendarRewardUI : public Platform::BehaviourOf<CalendarRewardUI>,
                         public Pellwick::ISelectableItem<CalendarRewardUI> {
public:
    Platform::Ref<RewardUI> rewardUI;
    Platform::Ref<Platform::SceneObject> greenCheck;
    Platform::Ref<Platform::Button> takeButton;
    Platform::Ref<Platform::Text> dayNumber;
    // Where the take button stands, on the next day while it is not yet due: when it comes.
    Platform::Ref<Platform::SceneObject> nextNote;

    // A card without a picture or name (a day past the reward list) shows as an empty card.
    void Set(const RewardUIData& card, bool isTaken, bool canBeTaken, int32_t day, bool isNext = false);
    void Set(const CalendarRewardUIData& data) {
        Set(data.RewardUIData, data.IsTaken, data.CanBeTaken, data.DayNumber, data.IsNext);
    }
    void SetAsTaken();
    // A calendar entry has no selected look.
    void SetSelection(bool) override {}

    void Start() override;
};

} // namespace Brevane::UI
