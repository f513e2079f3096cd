#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane {

// Raises the damage factor of the auto-attack of the unit whose buff group holds the buff.
class AutoAttackBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::AutoAttackBuffLogicSystem_BuffNode;
    using AppliedBuffNode = Nodes::AutoAttackBuffLogicSystem_AppliedBuffNode;

    void ApplyBuff(AddBuffEvent& e, AppliedBuffNode& node);
    void RevertBuff(EndBuffEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<AutoAttackBuffLogicSystem>& b) {
        b.On<&AutoAttackBuffLogicSystem::ApplyBuff>(0);
        b.On<&AutoAttackBuffLogicSystem::RevertBuff>(0);
    }

private:
    static void Change(AppliedBuffNode& node, bool isRevert);
};

} // namespace Brevane
