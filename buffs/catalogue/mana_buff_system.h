#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane {

// Changes the mana of the entity that owns the buff group while the buff is in the group: maximum,
// starting mana, regeneration amount and interval. Joining also resets current mana to the new
// starting mana; leaving gives back the four numbers and leaves current mana as it is.
class ManaBuffSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::ManaBuffSystem_BuffNode;
    using AppliedBuffNode = Nodes::ManaBuffSystem_AppliedBuffNode;

    void ApplyBuff(OstrumEcs::NodeAddedEvent& e, AppliedBuffNode& node);
    void UnapplyBuff(OstrumEcs::NodeRemoveEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<ManaBuffSystem>& b) {
        b.On<&ManaBuffSystem::ApplyBuff>(0);
        b.On<&ManaBuffSystem::UnapplyBuff>(0);
    }
};

} // namespace Brevane
