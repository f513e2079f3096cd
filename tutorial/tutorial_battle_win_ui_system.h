#pragma once
#include "ecs/stub.h"
#include "ecs/system.h"
#include "items/reward_events.h"
#include "registry/nodes/tutorial.h"

namespace Brevane {

// Shows the tutorial win screen when it becomes active and lists the battle's rewards on it.
class TutorialBattleWinUISystem : public OstrumEcs::EcsSystem {
public:
    using ActiveTutorialBattleWinUINode = Nodes::TutorialBattleWinUISystem_ActiveTutorialBattleWinUINode;
    using OneOffRewardNode = Nodes::TutorialBattleWinUISystem_OneOffRewardNode;
    using RepeatRewardNode = Nodes::TutorialBattleWinUISystem_RepeatRewardNode;

    void ActivateScreen(OstrumEcs::NodeAddedEvent& e, ActiveTutorialBattleWinUINode& node);
    // Lists every reward not shown yet, once: each listed reward loses its not-shown mark. Does
    // nothing while the win screen is not active.
    void LoadReward(RewardsCreatedEvent& e, OstrumEcs::EntityStubNode& node);

    static void Bind(OstrumEcs::Binder<TutorialBattleWinUISystem>& b) {
        b.On<&TutorialBattleWinUISystem::ActivateScreen>(0);
        b.On<&TutorialBattleWinUISystem::LoadReward>(0);
    }
};

} // namespace Brevane
