#pragma once
#include "battle/vitals_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane::Logic {

// A hit carrying the buff's damage type sets off its counter skill.
class CounterDamageBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::CounterDamageBuffLogicSystem_BuffNode;
    using AppliedBuffNode = Nodes::CounterDamageBuffLogicSystem_AppliedBuffNode;

    void ApplyBuff(DamageDataAffectEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<CounterDamageBuffLogicSystem>& b) {
        b.On<&CounterDamageBuffLogicSystem::ApplyBuff>(0);
    }
};

} // namespace Brevane::Logic
