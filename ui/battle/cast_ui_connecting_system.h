#pragma once
#include "ecs/system.h"
#include "registry/nodes/ui_battle.h"

namespace Brevane {

// Shows a frame's cast bar only for an owner with a skill that has a cast time, and links that
// owner's cast start and end to it.
class CastUIConnectingSystem : public OstrumEcs::EcsSystem {
public:
    using LinkableUINode = Nodes::CastUIConnectingSystem_LinkableUINode;

    void LinkEntities(OstrumEcs::NodeAddedEvent& e, LinkableUINode& node);
    void UnlinkEntities(OstrumEcs::NodeRemoveEvent& e, LinkableUINode& node);

    // Whether any entity of the owner's skill group (the owner too) has a cast time.
    static bool CanCast(const OstrumEcs::Entity& owner);

    static void Bind(OstrumEcs::Binder<CastUIConnectingSystem>& b) {
        b.On<&CastUIConnectingSystem::LinkEntities>(0);
        b.On<&CastUIConnectingSystem::UnlinkEntities>(0);
    }
};

} // namespace Brevane
