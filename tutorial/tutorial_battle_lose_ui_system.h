#pragma once
#include "ecs/system.h"
#include "registry/nodes/tutorial.h"

namespace Brevane {

// Shows the tutorial loss screen when it becomes active.
class TutorialBattleLoseUISystem : public OstrumEcs::EcsSystem {
public:
    using ActiveTutorialBattleLoseUINode = Nodes::TutorialBattleLoseUISystem_ActiveTutorialBattleWinUINode;

    void ActivateScreen(OstrumEcs::NodeAddedEvent& e, ActiveTutorialBattleLoseUINode& node);

    static void Bind(OstrumEcs::Binder<TutorialBattleLoseUISystem>& b) {
        b.On<&TutorialBattleLoseUISystem::ActivateScreen>(0);
    }
};

} // namespace Brevane
