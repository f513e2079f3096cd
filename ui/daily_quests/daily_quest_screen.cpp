/*
 * Shows the daily quest list with its row of rarity timers and turns a click on a quest into a
 * trip to the main menu. Fill rebuilds the list and the timer row from the data it is handed,
 * while Show and Hide only switch the toggled object. Start connects the selector's clicks to
 * StartCampaign, which talks to the rest of the game through events alone.
 */
#include "ui/daily_quests/daily_quest_screen.h"

#include <algorithm>

#include <boost/describe/enum_to_string.hpp>

#include "ecs/ecs.h"
#include "meta/campaign_events.h"
#include "platform/log.h"
#include "presentation/screen_events.h"

namespace Brevane::UI {

void DailyQuestScreen::Show() {
    if (auto* o = objectToToggle.Get()) o->SetActive(true);
}

void DailyQuestScreen::Hide() {
    if (auto* o = objectToToggle.Get()) o->SetActive(false);
}

void DailyQuestScreen::Fill(const std::vector<DailyQuestUIData>& quests,
                            const std::map<Rarity, int64_t>& timers) {
    if (DailyQuestSelector* selector = dailyQuestSelector.Get()) {
        // Fill may run before Start, so both prepare the selector themselves.
        selector->InitIfNeed();
        selector->Clear();
        for (const DailyQuestUIData& quest : quests)
            selector->AddItem(quest);
    } else {
        Platform::Log::Error("DailyQuestScreen: no quest list to fill");
    }
    // A timer shows only with its time; with none known the title says no quest is coming.
    for (const RarityTimerTuple& t : timersUIs)
        if (DailyQuestTimerUI* timer = t.timer.Get()) timer->GetSceneObject()->SetActive(false);
    if (auto* title = timersTitle.Get()) title->SetTextKey(timers.empty() ? noTimersKey : timersTitleKey);
    // The map is walked in ascending rarity order, so a missing view for the second of three
    // rarities leaves the first timer shown and the last two hidden.
    for (const auto& [rarity, span] : timers) {
        const auto at = std::find_if(timersUIs.begin(), timersUIs.end(),
                                     [rarity](const RarityTimerTuple& t) { return t.rarity == rarity; });
        if (at == timersUIs.end()) {
            Platform::Log::Error(std::string("DailyQuestScreen: no timer view for rarity ") +
                                 boost::describe::enum_to_string(rarity, "(unknown)") +
                                 ": the timers after it are not shown");
            break;
        }
        // An entry whose view reference is empty is skipped without ending the row, unlike a
        // rarity that has no entry.
        if (DailyQuestTimerUI* timer = at->timer.Get()) {
            timer->GetSceneObject()->SetActive(true);
            timer->SetTime(span);
            timer->SetSprite(rarity);
        }
    }
}

void DailyQuestScreen::StartCampaign(DailyQuestUI* view) {
    if (!view) return;
    const auto stub = OstrumEcs::Ecs::STUB();
    // The location is selected before the screen change is requested, so the selection event is
    // sent ahead of the menu's.
    stub->SendEvent(SelectCampaignLocationEvent(view->LocationNumber, false, false, false));
    stub->SendEvent(ChangeScreenEvent(ScreenTypes::MAIN_MENU));
}

void DailyQuestScreen::Start() {
    if (DailyQuestSelector* selector = dailyQuestSelector.Get()) {
        selector->InitIfNeed();
        selector->OnClick.AddListener([](DailyQuestUI* view) { StartCampaign(view); });
    }
}

} // namespace Brevane::UI
