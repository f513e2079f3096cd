#pragma once
#include "ecs/system.h"
#include "registry/nodes/items.h"

namespace Brevane::UI {

// Opens the disintegration screen: the pending rewards are settled as it becomes active, and the
// screen plays back what became of them; with nothing to show it hands over to the main menu.
class DisintegrationScreenSystem : public OstrumEcs::EcsSystem {
public:
    using ActiveScreenNode = Nodes::DisintegrationScreenSystem_ActiveScreenNode;

    void ShowScreen(OstrumEcs::NodeAddedEvent& e, ActiveScreenNode& node);

    static void Bind(OstrumEcs::Binder<DisintegrationScreenSystem>& b) {
        b.On<&DisintegrationScreenSystem::ShowScreen>(0);
    }
};

} // namespace Brevane::UI
