#pragma once
#include "ecs/system.h"
#include "registry/nodes/ui_battle.h"

namespace Brevane {

// A class badge on an entity that holds its own class shows that class.
class UnitClassUISystem : public OstrumEcs::EcsSystem {
public:
    using UnitWithClassUINode = Nodes::UnitClassUISystem_UnitWithClassUINode;
    void SetClassUI(OstrumEcs::NodeAddedEvent& e, UnitWithClassUINode& node);
    static void Bind(OstrumEcs::Binder<UnitClassUISystem>& b) { b.On<&UnitClassUISystem::SetClassUI>(0); }
};

} // namespace Brevane
