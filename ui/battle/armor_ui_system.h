#pragma once
#include "battle/vitals_events.h"
#include "ecs/system.h"
#include "registry/nodes/ui_battle.h"

namespace Brevane {

// Shows the owner's armor on its frames (at most 100%) and follows its changes.
class ArmorUISystem : public OstrumEcs::EcsSystem {
public:
    using LinkableUINode = Nodes::ArmorUISystem_LinkableUINode;

    void LinkEntities(OstrumEcs::NodeAddedEvent& e, LinkableUINode& node);
    void UnlinkEntities(OstrumEcs::NodeRemoveEvent& e, LinkableUINode& node);
    void UpdateArmor(ChangeArmorEvent& e, LinkableUINode& node);

    static void Bind(OstrumEcs::Binder<ArmorUISystem>& b) {
        b.On<&ArmorUISystem::LinkEntities>(0);
        b.On<&ArmorUISystem::UnlinkEntities>(0);
        b.On<&ArmorUISystem::UpdateArmor>(100);
    }
};

} // namespace Brevane
