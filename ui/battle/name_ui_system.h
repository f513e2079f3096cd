#pragma once
#include "ecs/system.h"
#include "registry/nodes/ui_battle.h"

namespace Brevane {

// Writes the owner's translated name on a frame when it joins the owner.
class NameUISystem : public OstrumEcs::EcsSystem {
public:
    using NameUINode = Nodes::NameUISystem_NameUINode;
    void SetNameUI(OstrumEcs::NodeAddedEvent& e, NameUINode& node);
    static void Bind(OstrumEcs::Binder<NameUISystem>& b) { b.On<&NameUISystem::SetNameUI>(0); }
};

} // namespace Brevane
