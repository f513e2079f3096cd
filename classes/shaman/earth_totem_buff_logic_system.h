#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/shaman.h"

namespace Brevane::Logic {

// The earth totem's aura: while it is in the totem's buff group the units around the totem carry
// its protective buffs, which hand their hits to it; it takes a share of each hit from a damage
// capacity worked out from the caster's power, and ends, killing the totem, when that is spent.
class EarthTotemBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::EarthTotemBuffLogicSystem_BuffNode;
    using AppliedBuffNode = Nodes::EarthTotemBuffLogicSystem_AppliedBuffNode;

    // After the buff engine has put the aura into the totem's group and started its timer.
    void Buff(AddBuffEvent& e, AppliedBuffNode& node);
    void HandleDamageDecreasing(BuffDamageReceivedEvent& e, AppliedBuffNode& node);
    void RevertBuff(OstrumEcs::NodeRemoveEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<EarthTotemBuffLogicSystem>& b) {
        b.On<&EarthTotemBuffLogicSystem::Buff>(1);
        b.On<&EarthTotemBuffLogicSystem::HandleDamageDecreasing>(0);
        b.On<&EarthTotemBuffLogicSystem::RevertBuff>(0);
    }
};

} // namespace Brevane::Logic
