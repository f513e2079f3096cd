#pragma once
#include <cstdint>
#include <memory>

#include "ecs/system.h"
#include "registry/nodes/items.h"

namespace Brevane {

// Keeps the one daily-quest state entity and the daily reward flags: each campaign level index
// pays its daily reward once between two resets. It has no handlers; its operations are called.
class DailyQuestSystem : public OstrumEcs::EcsSystem {
public:
    using DailyQuestStateNode = Nodes::DailyQuestSystem_DailyQuestStateNode;
    using DailyQuestNode = Nodes::DailyQuestSystem_DailyQuestNode;

    static constexpr const char* STATE_ENTITY_NAME = "DailyQuestState";

    // The state node, made with an empty state when there is none yet.
    static std::shared_ptr<DailyQuestStateNode> GetDailyQuestState();
    // Marks the daily reward of the campaign level index paid and saves the flags at once.
    static void DecreaseDailyRewardsCount(int32_t level);
};

} // namespace Brevane
