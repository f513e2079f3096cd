#pragma once
#include <optional>
#include <set>
#include <string>

#include "ecs/entity.h"
#include "ecs/system.h"
#include "items/reward_data.h"
#include "platform/signal.h"
#include "registry/nodes/items.h"

namespace Brevane {

class IRewardApi;

// Turns the answer of a battle reward request into pending reward entities, one per drop, and then
// tells the win screens. The loot containers and the calendar make their rewards the same way.
// It has no handlers: it listens to the reward service.
class RewardSystem : public OstrumEcs::EcsSystem {
public:
    using BattleNode = Nodes::RewardSystem_BattleNode;
    using PlayerThingNode = Nodes::RewardSystem_PlayerThingNode;
    using RewardItemNode = Nodes::RewardSystem_RewardItemNode;
    using NewItemNode = Nodes::RewardSystem_NewItemNode;

    RewardSystem();
    ~RewardSystem() override;
    RewardSystem(const RewardSystem&) = delete;
    RewardSystem& operator=(const RewardSystem&) = delete;

    // One-off drops, then daily-quest drops, then repeat drops, each a pending reward; then
    // RewardsCreatedEvent to the stub, also for an answer without drops.
    static void CreateRewardEntities(const TotalRewardData& data);
    // The group keys of everything the player owns (an item's group, else its own path).
    static std::set<std::string> GetHeroItemsConfigs();
    // A registered entity of the record with the count and level put on it, marked
    // new when the player owns nothing of its group; pending when isForDisintegrationScreen. None
    // (logged) when the path has no record. It joins no group.
    static OstrumEcs::EntityPtr CreateReward(const std::string& configPath, std::optional<int32_t> count,
                                             std::optional<int32_t> level,
                                             const std::set<std::string>& playerKeys,
                                             bool isForDisintegrationScreen);

private:
    std::shared_ptr<IRewardApi> rewardApi_;
    uint64_t answerToken_ = 0;
};

} // namespace Brevane
