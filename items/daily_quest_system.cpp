/*
 * Turns a stored or received daily-quest state into quest entities and schedules the request for
 * the next state. UpdateDailyQuestsState filters stored data and passes it to UpdateDailyQuests,
 * which replaces the quests, keeps the timers and starts one wait for the earliest of them. When
 * that wait ends, the service is asked for a new state; no quest is created by the wait itself.
 * The daily reward flags share the state entity with the timers and are saved after each change
 * made here. A missing configuration is logged, and each caller then falls back to its own
 * harmless answer.
 */
#include "items/daily_quest_system.h"

#include <algorithm>
#include <exception>

#include <boost/describe/enum_to_string.hpp>

#include "interfaces/api/game_apis.h"
#include "interfaces/api/progress_api.h"
#include "interfaces/injection.h"
#include "ecs/ecs.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "interfaces/stored/date_time.h"
#include "items/daily_quest_components.h"
#include "items/daily_quest_config.h"
#include "items/economy_components.h"
#include "items/item_types.h"
#include "meta/campaign_progress_system.h"
#include "platform/log.h"
#include "registry/nodes/ui_screens.h"
#include "interfaces/net/net_time.h"

namespace Brevane {

using OstrumEcs::Ecs;
using Ostrum::Net::NetTime;

namespace {

// The long long literal makes the product at least 64 bits wide, so the tick counts of an hour and
// a day are not computed in int.
constexpr int64_t TICKS_PER_HOUR = 3600LL * ::Utils::DateTime::TICKS_PER_SECOND;
constexpr int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

// Turns the exception of a missing record into a logged error and null, so each caller must test
// the result. The purpose text says in the log what the caller does without the record. The shared
// pointer must be held while references into the record, such as its Order, are in use.
std::shared_ptr<const DailyQuestConfig> Config(const char* purpose) {
    try {
        return DailyQuestConfig::INSTANCE();
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("DailyQuestSystem: no \"") + std::string(DailyQuestConfig::KEY) +
                             "\": " + purpose + ": " + error.what());
        return nullptr;
    }
}

// Used for log texts; a value without a described enumerator gives "(unknown)" instead of failing.
template <class E> std::string Name(E value) { return boost::describe::enum_to_string(value, "(unknown)"); }

// Takes no data, so the state component must already hold the new values when this is called.
// Without a saver the change stays in memory and the error is logged.
void SaveDailyRewardState() {
    if (Injection::PROGRESS_SAVER)
        Injection::PROGRESS_SAVER->SaveDailyRewardState();
    else
        Platform::Log::Error("DailyQuestSystem: no progress saver keeps the daily reward flags");
}

// The service is looked up after the wait, not before, so the one registered when the time is up
// gets the request. The delay is a by-value parameter and therefore lives in the coroutine across
// the suspension.
Platform::Routine RequestAfterRealDelay(float delaySeconds) {
    co_await Platform::WaitRealSeconds{delaySeconds};
    if (Injection::DAILY_QUEST_API)
        Injection::DAILY_QUEST_API->RequestDailyQuestState();
    else
        Platform::Log::Error("DailyQuestSystem: no daily-quest service to ask for the new quests");
}

} // namespace

// Without this the wait could outlast the system and still send its request.
DailyQuestSystem::~DailyQuestSystem() { Utils::MainThreadDispatcher::StopRoutine(timerRoutine_); }

std::shared_ptr<DailyQuestSystem::DailyQuestStateNode> DailyQuestSystem::GetDailyQuestState() {
    // The entity is created on first use, so callers need no setup step; later calls find the same
    // node again.
    if (auto node = Ecs::FirstNode<DailyQuestStateNode>()) return node;
    Ecs::CreateEntity(std::string(STATE_ENTITY_NAME))->Add<DailyQuestStateComponent>();
    return Ecs::FirstNode<DailyQuestStateNode>();
}

std::shared_ptr<DailyQuestSystem::DailyQuestNode> DailyQuestSystem::CreateDailyQuest(
    Rarity rarity, EquipmentSlotType chestType, int32_t locationNumber, std::string rewardPath) {
    const OstrumEcs::EntityPtr quest = Ecs::CreateEntity(std::string(QUEST_ENTITY_NAME));
    // Both components are added before the node is asked for, since the node is a view of the
    // finished quest entity.
    quest->Add<RarityComponent>()->Rarity = rarity;
    quest->Add<DailyQuestComponent>(chestType, std::move(rewardPath), locationNumber);
    return Ecs::NodeOfEntity<DailyQuestNode>(*quest);
}

std::optional<std::string> DailyQuestSystem::GetQuestRewardPath(Rarity rarity, EquipmentSlotType chestType) {
    const auto config = Config("no quest has a chest");
    if (!config) return std::nullopt;
    const auto timer = config->DailyQuestTimersInHours.find(rarity);
    // A missing rarity and a missing chest type are logged apart, so the log tells which level of
    // the configuration lacks the entry.
    if (timer == config->DailyQuestTimersInHours.end()) {
        Platform::Log::Error("DailyQuestSystem: no daily quests of rarity " + Name(rarity) + " are configured");
        return std::nullopt;
    }
    const auto path = timer->second.LootContainerPaths.find(chestType);
    if (path == timer->second.LootContainerPaths.end()) {
        Platform::Log::Error("DailyQuestSystem: daily quests of rarity " + Name(rarity) + " have no " +
                             Name(chestType) + " chest configured");
        return std::nullopt;
    }
    return path->second;
}

void DailyQuestSystem::ResetDailyQuestReward() {
    auto& state = GetDailyQuestState()->Get<DailyQuestStateComponent>();
    const int64_t now = NetTime::ClientTime().Ticks;
    // The remainder cuts the time back to midnight before the hour is added, so calls at 03:00 and
    // at 21:00 of one day both store 08:00 of that day.
    state.DailyRewardLastUpdateTime = now - now % TICKS_PER_DAY + RESET_HOUR * TICKS_PER_HOUR;
    state.ReachedDailyReward.Clear();
    SaveDailyRewardState();
}

// No counter is decreased: the flag of the level is set, so a second call for the same level
// before the next reset changes nothing.
void DailyQuestSystem::DecreaseDailyRewardsCount(int32_t level) {
    const auto state = GetDailyQuestState();
    state->Get<DailyQuestStateComponent>().ReachedDailyReward.Set(level, true);
    SaveDailyRewardState();
}

void DailyQuestSystem::UpdateDailyQuestsState(const std::optional<std::map<Rarity, DailyQuestTimerData>>& timers,
                                              const std::optional<std::vector<DailyQuestData>>& quests) {
    // Without timers the present quests and the running wait stay untouched. With timers but no
    // stored quests, an empty list goes on, which removes the present quests and still schedules
    // the request.
    if (!timers || timers->empty()) return;
    UpdateDailyQuests(DailyQuestsData(*timers, quests.value_or(std::vector<DailyQuestData>{})));
}

void DailyQuestSystem::UpdateDailyQuests(const DailyQuestsData& state) {
    // The old quests go first, so that a location named again in the new state does not end up
    // with two quest entities.
    for (const auto& node : Ecs::NodesOf<DailyQuestNode>())
        Ecs::RemoveEntity(node->EntityPtr());
    for (const DailyQuestData& quest : state.QuestsData) {
        // A quest whose chest is not configured would promise nothing: it is left out.
        const std::optional<std::string> path = GetQuestRewardPath(quest.Rarity, quest.RewardType);
        if (!path) {
            Platform::Log::Error("DailyQuestSystem: the quest at location " + std::to_string(quest.Location) +
                                 " is left out");
            continue;
        }
        CreateDailyQuest(quest.Rarity, quest.RewardType, quest.Location, *path);
    }
    // The timers are stored even when the map is empty; the check further down then leaves the
    // system without a scheduled request.
    GetDailyQuestState()->Get<DailyQuestStateComponent>().DailyQuestState = state.NextQuestsTime;

    // The earlier wait is stopped before a new one can start, so one state leads to one request.
    // The handle is cleared too, because the early return below would otherwise leave a stopped
    // routine in it.
    Utils::MainThreadDispatcher::StopRoutine(timerRoutine_);
    timerRoutine_.reset();
    if (state.NextQuestsTime.empty()) {
        Platform::Log::Error("DailyQuestSystem: a daily-quest state without timers: the quests are not refreshed");
        return;
    }
    const float delay = RefreshDelaySeconds(state.NextQuestsTime);
    if (delay < 0.0f)
        Platform::Log::Warning("DailyQuestSystem: the earliest daily-quest timer ran out " +
                               std::to_string(-delay) + " s ago: the new quests are asked for at once");
    timerRoutine_ = UpdateDailyQuestsAfterDelay(delay);
}

std::optional<Platform::RoutineHandle> DailyQuestSystem::UpdateDailyQuestsAfterDelay(float delaySeconds) {
    return Utils::MainThreadDispatcher::StartRoutine(RequestAfterRealDelay(delaySeconds));
}

float DailyQuestSystem::RefreshDelaySeconds(const std::map<Rarity, DailyQuestTimerData>& timers) {
    // Guards the begin() below, which must not be dereferenced on an empty map. UpdateDailyQuests
    // returns before it gets here with one.
    if (timers.empty()) return static_cast<float>(REFRESH_MARGIN_SECONDS);
    int64_t earliest = timers.begin()->second.UnlockingTime;
    for (const auto& [rarity, timer] : timers) earliest = std::min(earliest, timer.UnlockingTime);
    // Both readings lie in the date range, so the difference cannot overflow.
    const int64_t unlocking = NetTime::ToClientTime(::Utils::DateTime{earliest}).Ticks;
    // The subtraction is done in whole ticks and converted afterwards, because a double cannot
    // hold every tick count of a present-day date exactly. A timer 10 s ahead gives 10 + 4 = 14 s;
    // one that ran out 6 s ago gives -2 s.
    const int64_t ticks = unlocking - NetTime::ClientTime().Ticks;
    const double seconds =
        static_cast<double>(ticks) / static_cast<double>(::Utils::DateTime::TICKS_PER_SECOND) + REFRESH_MARGIN_SECONDS;
    // At most about ten thousand years in seconds: well inside the single-precision range.
    return static_cast<float>(seconds);
}

EquipmentSlotType DailyQuestSystem::GetNextRewardType(EquipmentSlotType type) {
    const auto config = Config("the chest slot type stays");
    if (!config || config->Order.empty()) {
        if (config)
            Platform::Log::Error("DailyQuestSystem: \"daily-quest-config\" has no Order: the chest slot type stays " +
                                 Name(type));
        return type;
    }
    const auto& order = config->Order;
    const auto at = std::find(order.begin(), order.end(), type);
    // With the order A, B, C, type B gives C and C gives A. A single entry follows itself, and a
    // type listed twice continues from its first place.
    if (at == order.end() || std::next(at) == order.end()) return order.front();
    return *std::next(at);
}

std::vector<int32_t> DailyQuestSystem::GetLocationsWithoutQuest(
    int32_t availableLocationsCount, const std::vector<std::shared_ptr<DailyQuestNode>>& quests) {
    std::vector<int32_t> free;
    if (availableLocationsCount < 0) {
        Platform::Log::Error("DailyQuestSystem: " + std::to_string(availableLocationsCount) +
                             " available locations: none is free");
        return free;
    }
    // With 4 locations and quests at 1 and 3 the result is 0 and 2. Null quests are skipped, and a
    // quest bound outside the range takes no place.
    for (int32_t location = 0; location < availableLocationsCount; ++location) {
        const bool taken = std::any_of(quests.begin(), quests.end(), [&](const auto& quest) {
            return quest && quest->template Get<DailyQuestComponent>().LocationNumber == location;
        });
        if (!taken) free.push_back(location);
    }
    return free;
}

bool DailyQuestSystem::IsDailyQuestAvailable() {
    if (!Ecs::FirstNode<Nodes::TopPanelSystem_SelfUserNode>()) {
        Platform::Log::Error("DailyQuestSystem: no user: daily quests are not available");
        return false;
    }
    const auto config = Config("daily quests are not available");
    if (!config) return false;
    // Reaching the configured number is enough: with a level of 3, the third unlocked location
    // makes daily quests available.
    return CampaignProgressSystem::GetUnlockedLocationsCount() >= config->DailyQuestUnlockingLevel;
}

} // namespace Brevane
