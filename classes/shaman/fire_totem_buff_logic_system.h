#pragma once
#include "ecs/system.h"
#include "registry/nodes/shaman.h"

namespace Brevane::Logic {

// The fire totem's aura: the totem fights through its own record; the aura gives it its life, and
// the caster the totems' spell power and two-kinds perks while it lasts.
class FireTotemBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::FireTotemBuffLogicSystem_BuffNode;
    using AppliedBuffNode = Nodes::FireTotemBuffLogicSystem_AppliedBuffNode;

    void Buff(OstrumEcs::NodeAddedEvent& e, AppliedBuffNode& node);
    void RevertBuff(OstrumEcs::NodeRemoveEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<FireTotemBuffLogicSystem>& b) {
        b.On<&FireTotemBuffLogicSystem::Buff>(0);
        b.On<&FireTotemBuffLogicSystem::RevertBuff>(0);
    }
};

} // namespace Brevane::Logic
