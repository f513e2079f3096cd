#pragma once
#include "battle/vitals_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane::Logic {

// Hands a hit of the buff's damage type to the buff that placed this one (an aura that absorbs,
// for one) and takes back whatever list that buff answers with.
class DamageReceiverBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::DamageReceiverBuffLogicSystem_BuffNode;
    using AppliedBuffNode = Nodes::DamageReceiverBuffLogicSystem_AppliedBuffNode;

    void AffectBuff(DamageDataAffectEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<DamageReceiverBuffLogicSystem>& b) {
        b.On<&DamageReceiverBuffLogicSystem::AffectBuff>(0);
    }
};

} // namespace Brevane::Logic
