#pragma once
#include "ecs/system.h"
#include "registry/nodes/ui_battle.h"

namespace Brevane {

// Shows the owner's picture on a frame when it joins the owner.
class SpriteUISystem : public OstrumEcs::EcsSystem {
public:
    using SpriteUINode = Nodes::SpriteUISystem_SpriteUINode;
    void SetNameUI(OstrumEcs::NodeAddedEvent& e, SpriteUINode& node);
    static void Bind(OstrumEcs::Binder<SpriteUISystem>& b) { b.On<&SpriteUISystem::SetNameUI>(0); }
};

} // namespace Brevane
