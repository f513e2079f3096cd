/*
 * Turns the answers of calendar claims into reward entities and a new calendar state component.
 * While switched on, the system holds one subscription to the calendar service, and each answer
 * runs through ApplyReward, which works on the ECS alone and needs no system instance. CreateState
 * has to run before the first claim: with no state entity GetState gives null and ApplyReward logs
 * an error and drops the new state.
 */
#include "items/calendar_system.h"

#include <set>
#include <string>
#include <vector>

#include "interfaces/api/game_apis.h"
#include "interfaces/injection.h"
#include "ecs/ecs.h"
#include "items/calendar_components.h"
#include "items/calendar_data.h"
#include "items/item_events.h"
#include "items/item_types.h"
#include "items/reward_system.h"
#include "platform/log.h"
#include "interfaces/net/net_time.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

CalendarSystem::~CalendarSystem() { Deactivate(); }

// Drops an earlier subscription first, since two listeners would apply each answer twice and give
// its rewards twice.
void CalendarSystem::Activate() {
    Deactivate();
    calendarApi_ = Injection::CALENDAR_API;
    if (calendarApi_)
        answerToken_ = calendarApi_->OnRewardTaken.AddListener(
            [](const CalendarRewardRequestData& answer) { ApplyReward(answer); });
}

void CalendarSystem::Deactivate() {
    // The token belongs to the service that issued it, so it is removed through the held pointer,
    // not through the locator, which may hold another service by now.
    if (calendarApi_) calendarApi_->OnRewardTaken.RemoveListener(answerToken_);
    calendarApi_.reset();
    answerToken_ = 0;
}

CalendarStateComponent* CalendarSystem::GetState() {
    const auto node = Ecs::FirstNode<CalendarStateNode>();
    return node ? &node->Get<CalendarStateComponent>() : nullptr;
}

void CalendarSystem::CreateState(const std::optional<CalendarStateComponent>& stored) {
    auto state = OstrumEcs::NewComponent<CalendarStateComponent>();
    if (stored) {
        state->LastTakingTime = stored->LastTakingTime;
        state->TakenCount = stored->TakenCount;
        state->StreakCount = stored->StreakCount;
    } else {
        // Counting from now, a new player's first claim opens only after more than a day.
        state->LastTakingTime = Ostrum::Net::NetTime::ClientTime().Ticks;
        state->TakenCount = 0;
        state->StreakCount = -1;
    }
    Ecs::CreateEntity(std::string(STATE_ENTITY_NAME))->AddComponent(state);
}

void CalendarSystem::ApplyReward(const CalendarRewardRequestData& answer) {
    if (answer.IsEmpty()) return;

    if (answer.Reward) {
        const std::set<std::string> keys = RewardSystem::GetHeroItemsConfigs();
        std::vector<EntityPtr> rewards;
        rewards.reserve(answer.Reward->size());
        for (const DropData& drop : *answer.Reward) {
            // Handed over at once below, so never a pending reward.
            EntityPtr reward = RewardSystem::CreateReward(drop.ConfigPath, drop.Count, drop.Level, keys, false);
            if (!reward) continue;
            reward->Add<CalendarRewardComponent>();
            rewards.push_back(std::move(reward));
        }
        // Sent once all rewards carry their marker, so a handler can find the whole claim before
        // the first reward is handed over.
        Ecs::STUB()->SendEvent(CalendarRewardCreatedEvent{});
        for (const EntityPtr& reward : rewards)
            // A screen's handler may have removed one already.
            if (reward->IsRegistered()) reward->SendEvent(AutoGiveEvent{});
    }

    if (!answer.NewCalendarState) return;
    const auto node = Ecs::FirstNode<CalendarStateNode>();
    if (!node) {
        Platform::Log::Error("CalendarSystem: there is no \"" + std::string(STATE_ENTITY_NAME) +
                             "\" entity: the claim's new state is not kept");
        return;
    }
    // Replaced, not edited: the state node leaves and comes back, so its readers (the saving, an
    // open calendar screen) see the new state.
    const EntityPtr entity = node->EntityPtr();
    const CalendarStateData& data = *answer.NewCalendarState;
    auto state = OstrumEcs::NewComponent<CalendarStateComponent>();
    state->LastTakingTime = data.LastRewardTime.Ticks;
    state->TakenCount = data.Progress;
    state->StreakCount = data.Streak;
    // The entity was taken out of the node first, because the node goes with this component. A
    // pointer from GetState must not be used after this.
    entity->RemoveIfPresent<CalendarStateComponent>();
    entity->AddComponent(state);
}

} // namespace Brevane
