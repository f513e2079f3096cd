#pragma once
#include "ecs/system.h"
#include "meta/level_events.h"
#include "registry/nodes/meta.h"

namespace Brevane {

// Keeps a level label showing its owner's level: the label shows the level as soon as it is tied
// to its owner, and every later level change of the owner reaches it after the owner's own
// handlers.
class LevelUIConnectingSystem : public OstrumEcs::EcsSystem {
public:
    using LinkableUINode = Nodes::LevelUIConnectingSystem_LinkableUINode;

    void LinkEntities(OstrumEcs::NodeAddedEvent& e, LinkableUINode& node);
    void UnlinkEntities(OstrumEcs::NodeRemoveEvent& e, LinkableUINode& node);
    void UpdateLevel(ChangeLevelEvent& e, LinkableUINode& node);

    static void Bind(OstrumEcs::Binder<LevelUIConnectingSystem>& b) {
        b.On<&LevelUIConnectingSystem::LinkEntities>(0);
        b.On<&LevelUIConnectingSystem::UnlinkEntities>(0);
        b.On<&LevelUIConnectingSystem::UpdateLevel>(100);
    }
};

} // namespace Brevane
