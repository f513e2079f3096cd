#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane::Logic {

// Raises the party damage stat of the unit holding the buff by its value at the buff's level.
class PartyDamageStatBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using AppliedPartyDamageStatBuffNode =
        Nodes::PartyDamageStatBuffLogicSystem_AppliedPartyDamageStatBuffNode;
    using PartyDamageStatBuffNode = Nodes::PartyDamageStatBuffLogicSystem_PartyDamageStatBuffNode;

    void ChangeStat(AddBuffEvent& e, AppliedPartyDamageStatBuffNode& node);
    void RevertStat(EndBuffEvent& e, AppliedPartyDamageStatBuffNode& node);

    static void Bind(OstrumEcs::Binder<PartyDamageStatBuffLogicSystem>& b) {
        b.On<&PartyDamageStatBuffLogicSystem::ChangeStat>(0);
        b.On<&PartyDamageStatBuffLogicSystem::RevertStat>(0);
    }

private:
    static void Change(AppliedPartyDamageStatBuffNode& node, bool isRevert);
};

} // namespace Brevane::Logic
