#pragma once
#include <memory>
#include <vector>

#include "ecs/system.h"
#include "items/reward_data.h"
#include "items/reward_events.h"
#include "platform/signal.h"
#include "registry/nodes/items.h"

namespace Brevane {

class IRewardApi;

// Opens loot containers: the container's pack is rolled at the current loot container level and
// its drops become pending rewards, which wait for the disintegration screen like battle rewards.
class LootContainerSystem : public OstrumEcs::EcsSystem {
public:
    using ContainerNode = Nodes::LootContainerSystem_ContainerNode;

    LootContainerSystem() = default;
    ~LootContainerSystem() override;
    LootContainerSystem(const LootContainerSystem&) = delete;
    LootContainerSystem& operator=(const LootContainerSystem&) = delete;

    // Subscribes the contents to the reward service in the locator, when there is one.
    void Activate() override;
    void Deactivate() override;

    // Rolls the container at the loot level current now (written onto it), then uses up one
    // container: a stack loses one, a single container is removed. An empty stack, a container
    // without a record path or a game without a reward service opens nothing (logged).
    void OpenContainer(OpenContainerEvent& e, ContainerNode& node);
    // Each drop becomes a pending reward, not yet shown, new-marked when the player owns nothing of
    // its group. No event follows: the rewards wait for the disintegration screen.
    static void CreateContainerReward(const std::vector<DropData>& drops);

    static void Bind(OstrumEcs::Binder<LootContainerSystem>& b) { b.On<&LootContainerSystem::OpenContainer>(0); }

private:
    void Unsubscribe();

    std::shared_ptr<IRewardApi> rewardApi_;
    Platform::Signal<const std::vector<DropData>&>::Token answerToken_ = 0;
};

} // namespace Brevane
