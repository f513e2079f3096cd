#pragma once
#include "battle/vitals_events.h"
#include "registry/nodes/battle.h"
#include "ecs/system.h"

namespace Brevane {

// Heals the attacking unit of a hit by the vampiric share of the damage that armor let through.
class VampiricSystem : public OstrumEcs::EcsSystem {
public:
    using HealthNode = Nodes::HealthBonusSystem_HealthNode;

    void VampIfPossible(DealDamageEvent& e, HealthNode& node);

    static void Bind(OstrumEcs::Binder<VampiricSystem>& b) { b.On<&VampiricSystem::VampIfPossible>(0); }
};

} // namespace Brevane
