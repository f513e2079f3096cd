#pragma once
#include "ecs/system.h"
#include "platform/routine.h"
#include "registry/nodes/shaman.h"

namespace Brevane::Logic {

// The heat on a unit: while it is in the unit's buff group a routine on the buff timers uses a
// fresh tick skill on the unit every period of game time. A unit that holds the heat cast speed
// perk has its cast speed buff while the heat lasts.
class WarmFireBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::WarmFireBuffLogicSystem_BuffNode;
    using AppliedBuffNode = Nodes::WarmFireBuffLogicSystem_AppliedBuffNode;

    void Buff(OstrumEcs::NodeAddedEvent& e, AppliedBuffNode& node);
    void RevertBuff(OstrumEcs::NodeRemoveEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<WarmFireBuffLogicSystem>& b) {
        b.On<&WarmFireBuffLogicSystem::Buff>(0);
        b.On<&WarmFireBuffLogicSystem::RevertBuff>(0);
    }

private:
    // Waits first; every period a new tick skill of the heat's first tick path heals the unit.
    static Platform::Routine TickRoutine(OstrumEcs::EntityPtr heat, OstrumEcs::EntityPtr unit,
                                         OstrumEcs::EntityPtr caster, float period);
    static void Tick(const OstrumEcs::EntityPtr& heat, const OstrumEcs::EntityPtr& unit,
                     const OstrumEcs::EntityPtr& caster);
};

} // namespace Brevane::Logic
