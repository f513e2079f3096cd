#pragma once
#include "battle/vitals_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane::Logic {

// Scales the entries of a hit by damage type while it passes the affection buffs; the buff's
// stack count picks a factor for the bonus.
class DamageBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using DamageBuffNode = Nodes::DamageBuffLogicSystem_DamageBuffNode;
    using NewDamageBuffNode = Nodes::DamageBuffLogicSystem_NewDamageBuffNode;

    void AffectOutcomeDamage(DamageDataAffectEvent& e, DamageBuffNode& node);

    static void Bind(OstrumEcs::Binder<DamageBuffLogicSystem>& b) {
        b.On<&DamageBuffLogicSystem::AffectOutcomeDamage>(0);
    }
};

} // namespace Brevane::Logic
