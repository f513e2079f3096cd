#pragma once
#include "battle/vitals_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane::Logic {

// Kills the owner, once, when a health change leaves it at or below a share of its maximum.
class ExecutionBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::ExecutionBuffLogicSystem_BuffNode;
    using AppliedBuffNode = Nodes::ExecutionBuffLogicSystem_AppliedBuffNode;

    // The owner's health changes keep reaching the buff this long after it has left.
    static constexpr float UNLINK_DELAY = 0.1f;

    void LinkToHealth(OstrumEcs::NodeAddedEvent& e, AppliedBuffNode& node);
    void KillUnit(HealthChangeEvent& e, AppliedBuffNode& node);
    void UnlinkFromHealth(OstrumEcs::NodeRemoveEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<ExecutionBuffLogicSystem>& b) {
        b.On<&ExecutionBuffLogicSystem::LinkToHealth>(0);
        b.On<&ExecutionBuffLogicSystem::KillUnit>(20);
        b.On<&ExecutionBuffLogicSystem::UnlinkFromHealth>(0);
    }
};

} // namespace Brevane::Logic
