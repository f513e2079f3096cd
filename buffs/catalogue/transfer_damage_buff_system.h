#pragma once
#include "battle/vitals_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane {

// Copies a share of each hit of one damage type, as pure damage, onto a unit the buff's filter
// record chooses. The owner's hit itself is left as it is.
class TransferDamageBuffSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::TransferDamageBuffSystem_BuffNode;
    using AppliedBuffNode = Nodes::TransferDamageBuffSystem_AppliedBuffNode;

    void AffectBuff(DamageDataAffectEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<TransferDamageBuffSystem>& b) {
        b.On<&TransferDamageBuffSystem::AffectBuff>(0);
    }
};

} // namespace Brevane
