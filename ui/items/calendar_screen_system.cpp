/*
 * Feeds the calendar screen from the calendar state, the reward config and the server time. When a
 * screen becomes active it is filled and then shown, and a new state node refills the active
 * screens, which also lowers the blocker after a successful claim. A refused claim brings no new
 * state, so the listener set in Activate lowers the blocker instead. Rewards created by a claim go
 * to the detail panel, with listedRewards_ remembering those already handled.
 */
#include "ui/items/calendar_screen_system.h"

#include <exception>
#include <string>

#include "interfaces/api/game_apis.h"
#include "interfaces/injection.h"
#include "ecs/ecs.h"
#include "items/calendar_components.h"
#include "items/calendar_data.h"
#include "items/calendar_reward_config.h"
#include "items/client_calendar_api.h"
#include "items/economy_screen_components.h"
#include "items/item_types.h"
#include "items/ownership_components.h"
#include "meta/reward_ui_data_of.h"
#include "platform/log.h"
#include "interfaces/net/net_time.h"
#include "ui/items/calendar_screen.h"

namespace Brevane::UI {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

namespace {

RewardUIData CardOf(const CalendarRewardData& entry) {
    MultiLanguage::TextStateData description;
    description.TranslationKey = entry.DescriptionKey;
    return RewardUIData(entry.SpriteId, entry.Rarity, entry.NameKey, std::move(description), 0, 0, false);
}

CalendarScreen* ScreenOf(const CalendarScreenComponent& component) { return component.CalendarScreen.Get(); }

} // namespace

CalendarScreenSystem::~CalendarScreenSystem() { Unsubscribe(); }

void CalendarScreenSystem::Activate() {
    // Drops an earlier subscription first, so a repeated Activate does not leave a listener whose
    // token is lost.
    Unsubscribe();
    calendarApi_ = Injection::CALENDAR_API;
    if (!calendarApi_) return;
    answerToken_ = calendarApi_->OnRewardTaken.AddListener([](const CalendarRewardRequestData& answer) {
        // A refused claim rebuilds nothing, so nothing else would take the blocker away.
        if (!answer.IsEmpty()) return;
        // Looks up the active screens when the answer arrives and captures none, so a screen
        // closed in the meantime is not touched.
        for (const auto& node : Ecs::NodesOf<ActiveScreenNode>())
            if (CalendarScreen* screen = ScreenOf(node->Get<CalendarScreenComponent>())) screen->HideBlocker();
    });
}

void CalendarScreenSystem::Deactivate() { Unsubscribe(); }

void CalendarScreenSystem::Unsubscribe() {
    // Removes the listener from the service it was added to, which is why that service is held
    // here: the locator may hold another by now.
    if (calendarApi_) calendarApi_->OnRewardTaken.RemoveListener(answerToken_);
    calendarApi_.reset();
    answerToken_ = 0;
}

CalendarScreenSystem::Rewards CalendarScreenSystem::GetRewards(const CalendarRewardConfig& config,
                                                               const CalendarStateComponent& state, int pageSize,
                                                               int64_t serverTicks) {
    Rewards out;
    // A page size below one would make the remainder below divide by zero.
    const int64_t n = pageSize < 1 ? 1 : pageSize;
    // The count of taken days is also the index of the next one. With 9 taken and a page of 7 the
    // page starts at 9 - 9 % 7 = 7 and shows days 8 to 14: the first two are taken and day 10 is
    // next.
    const int64_t taken = state.TakenCount;
    // In doubles: a stored time at either end of the range never overflows the difference.
    const double elapsedDays = (static_cast<double>(serverTicks) - static_cast<double>(state.LastTakingTime)) /
                               static_cast<double>(ClientCalendarApi::DAY_TICKS);
    // The page that holds index taken; a negative count (a wrap over a short list) is the first page.
    const int64_t pageStart = taken < 0 ? 0 : taken - taken % n;
    const auto dailyCount = static_cast<int64_t>(config.DailyRewards.size());
    // Set once an entry gets the take button, so that the later days on the page, which also pass
    // index >= taken, do not get one.
    bool takeOffered = false;
    out.Daily.reserve(static_cast<std::size_t>(n));
    for (int64_t i = 0; i < n; ++i) {
        const int64_t index = pageStart + i;
        CalendarRewardUIData entry;
        entry.DayNumber = static_cast<int32_t>(index + 1);
        // A day past the list keeps its number and the default flags. With 10 rewards, the page of
        // days 8 to 14 ends in four empty entries.
        if (index < dailyCount) {
            entry.RewardUIData = CardOf(config.DailyRewards[static_cast<std::size_t>(index)]);
            entry.IsTaken = index < taken;
            // More than one full day must have passed since the last claim; at exactly 1.0 the
            // entry is still marked as next.
            entry.CanBeTaken = !takeOffered && elapsedDays > 1.0 && index >= taken;
            takeOffered = takeOffered || entry.CanBeTaken;
            entry.IsNext = index == taken && !entry.CanBeTaken;
        }
        out.Daily.push_back(std::move(entry));
    }
    out.Streak.reserve(config.StreakRewards.size());
    for (std::size_t i = 0; i < config.StreakRewards.size(); ++i) {
        CalendarRewardUIData entry;
        entry.RewardUIData = CardOf(config.StreakRewards[i]);
        // A streak count of 3 marks the first three entries as taken. CanBeTaken stays false, so
        // streak entries show no take button.
        entry.IsTaken = static_cast<int64_t>(i) < state.StreakCount;
        entry.DayNumber = static_cast<int32_t>(i + 1);
        out.Streak.push_back(std::move(entry));
    }
    return out;
}

// Both failure paths fill with empty lists and do not just return: that clears outdated entries
// and lowers the blocker.
void CalendarScreenSystem::FillScreen(CalendarScreen& screen) {
    const CalendarStateComponent* state = CalendarSystem::GetState();
    if (!state) {
        Platform::Log::Error("CalendarScreenSystem: there is no calendar state to show");
        screen.Fill({}, {});
        return;
    }
    std::shared_ptr<const CalendarRewardConfig> config;
    try {
        config = CalendarRewardConfig::INSTANCE();
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("CalendarScreenSystem: no \"") + std::string(CalendarRewardConfig::KEY) +
                             "\" to show: " + error.what());
        screen.Fill({}, {});
        return;
    }
    const Rewards rewards =
        GetRewards(*config, *state, screen.PageSize(), Ostrum::Net::NetTime::ServerTime().Ticks);
    screen.Fill(rewards.Daily, rewards.Streak);
}

void CalendarScreenSystem::ShowScreen(OstrumEcs::NodeAddedEvent&, ActiveScreenNode& node) {
    CalendarScreen* screen = ScreenOf(node.Get<CalendarScreenComponent>());
    if (!screen) return;
    // Filled before it is shown, so the entries of an earlier visit do not appear first.
    FillScreen(*screen);
    screen->Show();
}

void CalendarScreenSystem::HideScreen(OstrumEcs::NodeRemoveEvent&, ActiveScreenNode& node) {
    if (CalendarScreen* screen = ScreenOf(node.Get<CalendarScreenComponent>())) screen->Hide();
}

// With no active screen this does nothing; ShowScreen reads the current state when one opens.
void CalendarScreenSystem::UpdateScreen(OstrumEcs::NodeAddedEvent&, CalendarStateNode&) {
    for (const auto& active : Ecs::NodesOf<ActiveScreenNode>())
        if (CalendarScreen* screen = ScreenOf(active->Get<CalendarScreenComponent>())) FillScreen(*screen);
}

void CalendarScreenSystem::ShowDetailRewardIfNeed(CalendarRewardCreatedEvent&, OstrumEcs::EntityStubNode&) {
    std::vector<RewardUIData> cards;
    for (const auto& node : Ecs::NodesOf<CalendarRewardNode>()) {
        const EntityPtr entity = node->EntityPtr();
        // The id is recorded before the count check and whether or not a screen is active, so a
        // reward is considered once. If one claim left ids 11 and 12 and the next adds 13, only 13
        // gets past this line.
        if (!listedRewards_.insert(entity->Id()).second) continue; // an earlier claim's
        if (entity->Has<CountComponent>()) cards.push_back(RewardUIDataOf(entity));
    }
    // A claim without counted rewards leaves the detail panel as it is and does not open it empty.
    if (cards.empty()) return;
    for (const auto& active : Ecs::NodesOf<ActiveScreenNode>())
        if (CalendarScreen* screen = ScreenOf(active->Get<CalendarScreenComponent>())) screen->ShowDetailReward(cards);
}

} // namespace Brevane::UI
