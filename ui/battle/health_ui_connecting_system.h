#pragma once
#include "ecs/system.h"
#include "registry/nodes/ui_battle.h"

namespace Brevane {

// Links a frame's health views to its owner's health and shield changes. The links are dropped on
// a later frame, so a change sent while the frame leaves still finds it (and runs nothing there).
class HealthUIConnectingSystem : public OstrumEcs::EcsSystem {
public:
    using LinkableUINode = Nodes::HealthUIConnectingSystem_LinkableUINode;
    using HealthUnitNode = Nodes::HealthUIConnectingSystem_HealthUnitNode;

    void LinkEntities(OstrumEcs::NodeAddedEvent& e, LinkableUINode& node);
    void UnlinkEntities(OstrumEcs::NodeRemoveEvent& e, LinkableUINode& node);

    static void Bind(OstrumEcs::Binder<HealthUIConnectingSystem>& b) {
        b.On<&HealthUIConnectingSystem::LinkEntities>(0);
        b.On<&HealthUIConnectingSystem::UnlinkEntities>(0);
    }
};

} // namespace Brevane
