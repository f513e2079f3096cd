#include "items/loot_container_system.h"

#include <set>
#include <string>

#include "interfaces/api/game_apis.h"
#include "interfaces/api/progress_api.h"
#include "interfaces/injection.h"
#include "ecs/ecs.h"
#include "items/item_events.h"
#include "items/item_types.h"
#include "items/loot_components.h"
#include "items/ownership_components.h"
#include "items/reward_system.h"
#include "meta/campaign_progress_system.h"
#include "meta/level_components.h"
#include "platform/log.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

LootContainerSystem::~LootContainerSystem() { Unsubscribe(); }

void LootContainerSystem::Activate() {
    Unsubscribe();
    rewardApi_ = Injection::REWARD_API;
    if (!rewardApi_) return;
    answerToken_ = rewardApi_->OnContainerRewardRequestAnswer.AddListener(
        [](const std::vector<DropData>& drops) { CreateContainerReward(drops); });
}

void LootContainerSystem::Deactivate() { Unsubscribe(); }

void LootContainerSystem::Unsubscribe() {
    if (rewardApi_) rewardApi_->OnContainerRewardRequestAnswer.RemoveListener(answerToken_);
    rewardApi_.reset();
    answerToken_ = 0;
}

void LootContainerSystem::OpenContainer(OpenContainerEvent&, ContainerNode& node) {
    const EntityPtr container = node.EntityPtr();
    const std::string refused = "Opening " + container->ToString() + " refused: ";
    const CountComponent* count = container->Get<CountComponent>();
    // An empty stack stays in its group as counted things do; it holds no container to open.
    if (count && count->Count < 1) {
        Platform::Log::Error(refused + "its stack is empty (" + std::to_string(count->Count) + ")");
        return;
    }
    if (!container->ConfigPath || container->ConfigPath->empty()) {
        Platform::Log::Error(refused + "it was made from no record, so it names no pack");
        return;
    }
    if (!rewardApi_) {
        Platform::Log::Error(refused + "there is no reward service to roll it");
        return;
    }
    node.Get<LevelComponent>().Level =
        CampaignProgressSystem::GetLootContainerLevelComponent().LootContainerLevel;
    // The local service answers inside the call: the contents exist before the container goes.
    rewardApi_->RequestContainerReward(*container->ConfigPath);
    // Only one container of a stack is opened, so the rest are kept.
    count = container->Get<CountComponent>();
    if (count && count->Count > 1 && container->IsRegistered()) {
        container->SendEvent(ChangeCountEvent(-1));
        return;
    }
    Ecs::RemoveEntity(container);
    // Stored as a stack's change is: otherwise a restart brings the chest back and loses its contents.
    if (Injection::PROGRESS_SAVER) Injection::PROGRESS_SAVER->SaveItems();
    else Platform::Log::Warning("No progress saver: the opened chest is not stored as gone");
}

void LootContainerSystem::CreateContainerReward(const std::vector<DropData>& drops) {
    const std::set<std::string> keys = RewardSystem::GetHeroItemsConfigs();
    for (const DropData& drop : drops) RewardSystem::CreateReward(drop.ConfigPath, drop.Count, drop.Level, keys, true);
}

} // namespace Brevane
