#include "items/daily_quest_system.h"

#include "app/api/progress_api.h"
#include "app/injection.h"
#include "ecs/ecs.h"
#include "items/daily_quest_components.h"
#include "platform/log.h"

namespace Brevane {

using OstrumEcs::Ecs;

std::shared_ptr<DailyQuestSystem::DailyQuestStateNode> DailyQuestSystem::GetDailyQuestState() {
    if (auto node = Ecs::FirstNode<DailyQuestStateNode>()) return node;
    Ecs::CreateEntity(std::string(STATE_ENTITY_NAME))->Add<DailyQuestStateComponent>();
    return Ecs::FirstNode<DailyQuestStateNode>();
}

void DailyQuestSystem::DecreaseDailyRewardsCount(int32_t level) {
    const auto state = GetDailyQuestState();
    state->Get<DailyQuestStateComponent>().ReachedDailyReward.Set(level, true);
    if (Injection::PROGRESS_SAVER)
        Injection::PROGRESS_SAVER->SaveDailyRewardState();
    else
        Platform::Log::Error("DailyQuestSystem: no progress saver keeps the daily reward flags");
}

} // namespace Brevane
