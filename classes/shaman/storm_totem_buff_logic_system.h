#pragma once
#include "ecs/system.h"
#include "registry/nodes/shaman.h"

namespace Brevane::Logic {

// The storm totem's aura: while it lasts a routine uses the storm tick skill on the totem every
// period, stripping stacks from the worst debuff around it or shielding the weakest neighbour; the
// improved storm perk adds ticks to the aura's count. Its totem node is the list of active totems
// that the two-kinds perk and the chain heal count.
class StormTotemBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::StormTotemBuffLogicSystem_BuffNode;
    using AppliedBuffNode = Nodes::StormTotemBuffLogicSystem_AppliedBuffNode;
    using TotemNode = Nodes::StormTotemBuffLogicSystem_TotemNode;

    void Buff(OstrumEcs::NodeAddedEvent& e, AppliedBuffNode& node);
    void RevertBuff(OstrumEcs::NodeRemoveEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<StormTotemBuffLogicSystem>& b) {
        b.On<&StormTotemBuffLogicSystem::Buff>(0);
        b.On<&StormTotemBuffLogicSystem::RevertBuff>(0);
    }
};

} // namespace Brevane::Logic
