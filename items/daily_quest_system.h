#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ecs/system.h"
#include "items/daily_quest_components.h"
#include "items/item_types.h"
#include "platform/routine.h"
#include "registry/nodes/items.h"

namespace Brevane {

// Keeps the one daily-quest state entity and the daily quests. The daily reward flags: each
// campaign level index pays its daily reward once between two resets. The quests: each bound to a
// campaign location and a rarity, promising a chest of that rarity and of a chest slot type; per
// rarity a timer tells when the next quest of that rarity unlocks, and when the earliest runs out
// the server is asked for the new state. Quests are never made here from nothing: they come stored
// or from the server. It has no handlers; its operations are called.
class DailyQuestSystem : public OstrumEcs::EcsSystem {
public:
    using DailyQuestStateNode = Nodes::DailyQuestSystem_DailyQuestStateNode;
    using DailyQuestNode = Nodes::DailyQuestSystem_DailyQuestNode;

    static constexpr const char* STATE_ENTITY_NAME = "DailyQuestState";
    static constexpr const char* QUEST_ENTITY_NAME = "DailyQuest";
    // The flags reset to this hour of the client day.
    static constexpr int64_t RESET_HOUR = 8;
    // The server is asked this long after the earliest timer runs out, so its new quest is there.
    static constexpr double REFRESH_MARGIN_SECONDS = 4.0;

    ~DailyQuestSystem() override;

    // The state node, made with an empty state when there is none yet.
    static std::shared_ptr<DailyQuestStateNode> GetDailyQuestState();
    // A new quest entity with its rarity and reward; answers its quest node.
    static std::shared_ptr<DailyQuestNode> CreateDailyQuest(Rarity rarity, EquipmentSlotType chestType,
                                                            int32_t locationNumber, std::string rewardPath);
    // The chest a quest of this rarity and chest slot type rewards; none (logged) when
    // "daily-quest-config" does not name one.
    static std::optional<std::string> GetQuestRewardPath(Rarity rarity, EquipmentSlotType chestType);
    // Clears the daily reward flags, dates the reset 08:00 of the current client day and saves both.
    static void ResetDailyQuestReward();
    // Marks the daily reward of the campaign level index paid and saves the flags at once.
    static void DecreaseDailyRewardsCount(int32_t level);

    // Applies the stored timers and quests, but only when at least one timer is stored.
    void UpdateDailyQuestsState(const std::optional<std::map<Rarity, DailyQuestTimerData>>& timers,
                                const std::optional<std::vector<DailyQuestData>>& quests);
    // Replaces every quest with the state's quests, takes its timers and schedules the next
    // request for when the earliest timer runs out (replacing the wait scheduled before).
    void UpdateDailyQuests(const DailyQuestsData& state);
    // Waits that many seconds of real time (the time scale does not slow it), then asks the
    // server for the daily-quest state once. None when no routine could start.
    static std::optional<Platform::RoutineHandle> UpdateDailyQuestsAfterDelay(float delaySeconds);
    // Seconds of real time until the earliest timer runs out, plus the margin. The timers' times
    // are server times: each is taken to client time before the client time is subtracted.
    static float RefreshDelaySeconds(const std::map<Rarity, DailyQuestTimerData>& timers);

    // The chest slot type after this one in the configured cycle (the last wraps to the first; a
    // type outside the cycle gives the first).
    static EquipmentSlotType GetNextRewardType(EquipmentSlotType type);
    // The location numbers 0 to availableLocationsCount - 1, ascending, that no quest is bound to.
    static std::vector<int32_t> GetLocationsWithoutQuest(int32_t availableLocationsCount,
                                                         const std::vector<std::shared_ptr<DailyQuestNode>>& quests);
    // Whether the user has unlocked enough locations for daily quests.
    static bool IsDailyQuestAvailable();

    // The running refresh wait, if any.
    const std::optional<Platform::RoutineHandle>& TimerRoutine() const { return timerRoutine_; }

private:
    std::optional<Platform::RoutineHandle> timerRoutine_;
};

} // namespace Brevane
