#pragma once
#include "ecs/system.h"
#include "registry/nodes/shaman.h"

namespace Brevane::Logic {

// The wave totem's aura: while it lasts a routine uses the wave tick skill on the totem every
// period, healing the units around it; with the wave armor perk the party members around the totem
// carry the perk's armor buff while it stands.
class WaveTotemBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::WaveTotemBuffLogicSystem_BuffNode;
    using AppliedBuffNode = Nodes::WaveTotemBuffLogicSystem_AppliedBuffNode;

    void Buff(OstrumEcs::NodeAddedEvent& e, AppliedBuffNode& node);
    void RevertBuff(OstrumEcs::NodeRemoveEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<WaveTotemBuffLogicSystem>& b) {
        b.On<&WaveTotemBuffLogicSystem::Buff>(0);
        b.On<&WaveTotemBuffLogicSystem::RevertBuff>(0);
    }
};

} // namespace Brevane::Logic
