/*
 * Shows one calendar entry and passes its take button's press on as OnClick. Set decides the look
 * from the flags, and SetAsTaken brings a shown entry to the taken look without new data.
 */
#include "ui/items/calendar_reward_ui.h"

#include <string>

namespace Brevane::UI {

void CalendarRewardUI::Set(const RewardUIData& card, bool isTaken, bool canBeTaken, int32_t day, bool isNext) {
    if (auto* view = rewardUI.Get()) view->Set(card);
    // The note shares the take button's place, so an open claim hides it even when isNext is set.
    if (auto* note = nextNote.Get()) note->SetActive(isNext && !canBeTaken && !isTaken);
    if (auto* check = greenCheck.Get()) check->SetActive(isTaken);
    if (auto* button = takeButton.Get()) button->GetSceneObject()->SetActive(canBeTaken);
    if (auto* text = dayNumber.Get()) text->SetText(std::to_string(day));
}

void CalendarRewardUI::SetAsTaken() {
    if (auto* check = greenCheck.Get()) check->SetActive(true);
    if (auto* button = takeButton.Get()) button->GetSceneObject()->SetActive(false);
    if (auto* note = nextNote.Get()) note->SetActive(false);
}

void CalendarRewardUI::Start() {
    if (auto* button = takeButton.Get()) button->onClick.AddListener([this] { OnClick.Invoke(this); });
}

} // namespace Brevane::UI
