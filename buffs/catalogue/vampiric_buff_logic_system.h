#pragma once
#include "battle/hit_modifier_components.h"
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane::Logic {

// Raises the vampiric factor of the entity that owns the buff group, for as long as the buff is in
// the group. An owner without one receives a VampiricComponent at 0, which stays after the last buff.
class VampiricBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::VampiricBuffLogicSystem_BuffNode;
    using AppliedBuffNode = Nodes::VampiricBuffLogicSystem_AppliedBuffNode;

    void ApplyBuff(OstrumEcs::NodeAddedEvent& e, AppliedBuffNode& node);
    void UnapplyBuff(OstrumEcs::NodeRemoveEvent& e, AppliedBuffNode& node);

    // The entity's VampiricComponent, first adding one at 0 when it has none.
    static VampiricComponent& GetVampiricOrAddNew(const OstrumEcs::EntityPtr& entity);

    static void Bind(OstrumEcs::Binder<VampiricBuffLogicSystem>& b) {
        b.On<&VampiricBuffLogicSystem::ApplyBuff>(0);
        b.On<&VampiricBuffLogicSystem::UnapplyBuff>(0);
    }
};

} // namespace Brevane::Logic
