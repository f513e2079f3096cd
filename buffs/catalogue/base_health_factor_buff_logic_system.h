#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane {

// Raises the health bonus factor of the unit whose buff group holds the buff. Like every kind, it
// acts once the buff engine has put the buff into the group.
class BaseHealthFactorBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::BaseHealthFactorBuffLogicSystem_BuffNode;
    using StatBuffNode = Nodes::BaseHealthFactorBuffLogicSystem_StatBuffNode;

    void ChangeStat(AddBuffEvent& e, StatBuffNode& node);
    void RevertStat(EndBuffEvent& e, StatBuffNode& node);

    static void Bind(OstrumEcs::Binder<BaseHealthFactorBuffLogicSystem>& b) {
        b.On<&BaseHealthFactorBuffLogicSystem::ChangeStat>(0);
        b.On<&BaseHealthFactorBuffLogicSystem::RevertStat>(0);
    }

private:
    static void Change(StatBuffNode& node, bool isRevert);
};

} // namespace Brevane
