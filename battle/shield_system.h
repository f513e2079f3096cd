#pragma once
#include "battle/vitals_events.h"
#include "registry/nodes/battle.h"
#include "ecs/system.h"

namespace Brevane {

// Keeps a unit's shield shares, one per source, and consumes them in the map's order.
class ShieldSystem : public OstrumEcs::EcsSystem {
public:
    using ShieldNode = Nodes::ShieldSystem_ShieldNode;

    void IncreaseShield(IncreaseShieldEvent& e, ShieldNode& node);
    void DecreaseShield(DecreaseShieldEvent& e, ShieldNode& node);
    void RemoveShield(RemoveShieldEvent& e, ShieldNode& node);

    static void Bind(OstrumEcs::Binder<ShieldSystem>& b) {
        b.On<&ShieldSystem::DecreaseShield>(0);
        b.On<&ShieldSystem::IncreaseShield>(0);
        b.On<&ShieldSystem::RemoveShield>(0);
    }
};

} // namespace Brevane
