#pragma once
#include <vector>

#include "battle/damage_data.h"
#include "battle/vitals_events.h"
#include "registry/nodes/battle.h"
#include "ecs/system.h"

namespace Brevane {

// Turns a hit into health changes: shields absorb damage entries first, then every remaining entry
// becomes one health change on the unit, heals before damage.
class DamageSystem : public OstrumEcs::EcsSystem {
public:
    using HealthNode = Nodes::HealthSystem_HealthNode;

    void DealDamage(DealDamageEvent& e, HealthNode& node);

    static void Bind(OstrumEcs::Binder<DamageSystem>& b) { b.On<&DamageSystem::DealDamage>(0); }

    // Lets a shield budget absorb the damage entries in order (HEALTH entries pass by); rewrites the
    // entries to what is left and answers the absorbed parts in order.
    static std::vector<DamageTypeFloatTuple> AbsorbByShield(std::vector<DamageTypeFloatTuple>& damages,
                                                            float totalShield);
};

} // namespace Brevane
