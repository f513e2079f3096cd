#pragma once
#include "ecs/system.h"
#include "registry/nodes/ui_battle.h"

namespace Brevane {

// Shows the owner's auto-attack damage once, when a frame joins it.
class UnitDamageUISystem : public OstrumEcs::EcsSystem {
public:
    using LinkableUINode = Nodes::UnitDamageUISystem_LinkableUINode;

    void SetDamageUI(OstrumEcs::NodeAddedEvent& e, LinkableUINode& node);

    static void Bind(OstrumEcs::Binder<UnitDamageUISystem>& b) { b.On<&UnitDamageUISystem::SetDamageUI>(0); }
};

} // namespace Brevane
