/*
 * Shows the calendar page, sends claims and lists what a claim gave. A click on a daily entry goes
 * from the selector to RequestReward, which raises the blocker and calls the calendar service. The
 * result comes back from outside as Fill or HideBlocker, and either one lowers the blocker.
 */
#include "ui/items/calendar_screen.h"

#include "interfaces/api/game_apis.h"
#include "interfaces/injection.h"
#include "platform/log.h"

namespace Brevane::UI {

namespace {

// Clearing comes first because AddItems numbers its keys from 0 on each fill and would otherwise
// meet the old entries.
void Refill(CalendarRewardSelector* selector, const std::vector<CalendarRewardUIData>& entries) {
    if (!selector) return;
    selector->InitIfNeed();
    selector->Clear();
    selector->AddItems(entries);
}

} // namespace

void CalendarScreen::Show() {
    if (auto* o = objectToToggle.Get()) o->SetActive(true);
}

void CalendarScreen::Hide() {
    if (auto* o = objectToToggle.Get()) o->SetActive(false);
}

void CalendarScreen::Fill(const std::vector<CalendarRewardUIData>& dailyRewards,
                          const std::vector<CalendarRewardUIData>& streakRewards) {
    HideBlocker();
    Refill(rewardSelector.Get(), dailyRewards);
    Refill(rewardStreakContainer.Get(), streakRewards);
}

void CalendarScreen::HideBlocker() {
    if (auto* blocker = screenBlocker.Get()) blocker->SetActive(false);
}

void CalendarScreen::RequestReward(CalendarRewardUI* entry) {
    // The button's own state tells whether a claim is open; a hidden one ends the request before
    // the blocker goes up.
    if (!entry || !entry->takeButton.Get() || !entry->takeButton.Get()->GetSceneObject()->ActiveSelf()) return;
    const auto api = Injection::CALENDAR_API;
    if (!api) {
        Platform::Log::Error("CalendarScreen: no calendar service to claim from");
        // Leaves with the blocker still down, as no answer would come to lower it.
        return;
    }
    // Raised before the call: an answer arriving inside TakeReward would otherwise lower it first
    // and leave it standing afterwards.
    if (auto* blocker = screenBlocker.Get()) blocker->SetActive(true);
    api->TakeReward();
}

void CalendarScreen::ShowDetailReward(const std::vector<RewardUIData>& rewards) {
    if (auto* panel = detailReward.Get()) panel->SetActive(true);
    auto* container = detailRewardContainer.Get();
    if (!container) return;
    container->InitIfNeed();
    container->Clear();
    container->AddItems(rewards);
}

void CalendarScreen::Start() {
    if (auto* selector = rewardSelector.Get()) {
        selector->InitIfNeed();
        // Only a shown take button raises a click, so a press there is always a claim: also on the
        // view still selected from the last claim (one day a page, or a retry after a refusal).
        selector->OnSelect.AddListener([this](CalendarRewardUI* entry) { RequestReward(entry); });
        selector->OnSelectSame.AddListener([this](CalendarRewardUI* entry) { RequestReward(entry); });
    }
    // The streak row gets no claim listener; it is just made ready for Fill.
    if (auto* selector = rewardStreakContainer.Get()) selector->InitIfNeed();
    if (auto* button = closeDetailButton.Get())
        button->onClick.AddListener([this] {
            if (auto* panel = detailReward.Get()) panel->SetActive(false);
        });
}

} // namespace Brevane::UI
