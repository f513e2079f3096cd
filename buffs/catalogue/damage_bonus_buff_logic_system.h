#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane::Logic {

// Raises the damage bonus factor of the entity that owns the buff group, for as long as the buff is
// in the group (also when the buff entity is removed without an end).
class DamageBonusBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::DamageBonusBuffLogicSystem_BuffNode;
    using AppliedBuffNode = Nodes::DamageBonusBuffLogicSystem_AppliedBuffNode;

    void ApplyBuff(OstrumEcs::NodeAddedEvent& e, AppliedBuffNode& node);
    void UnapplyBuff(OstrumEcs::NodeRemoveEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<DamageBonusBuffLogicSystem>& b) {
        b.On<&DamageBonusBuffLogicSystem::ApplyBuff>(0);
        b.On<&DamageBonusBuffLogicSystem::UnapplyBuff>(0);
    }

private:
    static void Change(AppliedBuffNode& node, bool isRevert);
};

} // namespace Brevane::Logic
