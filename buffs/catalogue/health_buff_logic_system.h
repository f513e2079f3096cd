#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane::Logic {

// Raises the health bonus (fixed points and factor) of the entity that owns the buff group.
class HealthBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::HealthBuffLogicSystem_BuffNode;
    using AppliedBuffNode = Nodes::HealthBuffLogicSystem_AppliedBuffNode;

    void ChangeStat(AddBuffEvent& e, AppliedBuffNode& node);
    void RevertStat(EndBuffEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<HealthBuffLogicSystem>& b) {
        b.On<&HealthBuffLogicSystem::ChangeStat>(0);
        b.On<&HealthBuffLogicSystem::RevertStat>(0);
    }

private:
    static void Change(AppliedBuffNode& node, bool isRevert);
};

} // namespace Brevane::Logic
