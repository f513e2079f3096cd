#pragma once
#include "battle/vitals_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane::Logic {

// Turns the first hit that would kill the owner into a zero heal, and ends the buff.
class SafeDeathDamageBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using DamageBuffNode = Nodes::SafeDeathDamageBuffLogicSystem_DamageBuffNode;
    using AppliedDamageBuffNode = Nodes::SafeDeathDamageBuffLogicSystem_AppliedDamageBuffNode;

    void AffectIncomeDamage(DamageDataAffectEvent& e, AppliedDamageBuffNode& node);

    static void Bind(OstrumEcs::Binder<SafeDeathDamageBuffLogicSystem>& b) {
        b.On<&SafeDeathDamageBuffLogicSystem::AffectIncomeDamage>(0);
    }
};

} // namespace Brevane::Logic
