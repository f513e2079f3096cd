#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane::Logic {

// Raises a shield of the buff's size on the unit whose buff group holds it, as the buff's own share
// of the unit's shields, and withdraws whatever is left of that share when the buff ends.
class ShieldBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using ShieldBuffNode = Nodes::ShieldBuffLogicSystem_ShieldBuffNode;
    using NewShieldBuffNode = Nodes::ShieldBuffLogicSystem_NewShieldBuffNode;

    void AddNewShield(OstrumEcs::NodeAddedEvent& e, NewShieldBuffNode& node);
    void EndShield(EndBuffEvent& e, NewShieldBuffNode& node);

    static void Bind(OstrumEcs::Binder<ShieldBuffLogicSystem>& b) {
        b.On<&ShieldBuffLogicSystem::AddNewShield>(0);
        b.On<&ShieldBuffLogicSystem::EndShield>(0);
    }
};

} // namespace Brevane::Logic
