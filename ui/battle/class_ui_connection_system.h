#pragma once
#include "ecs/system.h"
#include "registry/nodes/ui_battle.h"

namespace Brevane {

// A class badge joining its owner shows the owner's class.
class ClassUIConnectionSystem : public OstrumEcs::EcsSystem {
public:
    using UnitClassUINode = Nodes::ClassUIConnectionSystem_UnitClassUINode;
    void ConnectClassUI(OstrumEcs::NodeAddedEvent& e, UnitClassUINode& node);
    static void Bind(OstrumEcs::Binder<ClassUIConnectionSystem>& b) {
        b.On<&ClassUIConnectionSystem::ConnectClassUI>(0);
    }
};

} // namespace Brevane
