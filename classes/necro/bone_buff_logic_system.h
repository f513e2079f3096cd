#pragma once
#include "ecs/system.h"
#include "registry/nodes/necro.h"

namespace Brevane::Logic {

// A bone buff holds the mana a Necro skill cost; it changes nothing on its owner while it lasts and
// gives its bones back to the caster, one mana point each, when it leaves its owner's buff group for
// any reason (duration, dispel, replacement, the owner's death, the battle's unload).
class BoneBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::BoneBuffLogicSystem_BuffNode;
    using AppliedBuffNode = Nodes::BoneBuffLogicSystem_AppliedBuffNode;

    void Buff(OstrumEcs::NodeAddedEvent& e, AppliedBuffNode& node);
    void RevertBuff(OstrumEcs::NodeRemoveEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<BoneBuffLogicSystem>& b) {
        b.On<&BoneBuffLogicSystem::Buff>(0);
        b.On<&BoneBuffLogicSystem::RevertBuff>(0);
    }
};

} // namespace Brevane::Logic
