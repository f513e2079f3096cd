#pragma once
#include "ecs/system.h"
#include "meta/stat_events.h"
#include "registry/nodes/meta.h"

namespace Brevane {

// Keeps the hero's party damage stat and hands every change on to its party auto-attack bonus,
// which the auto-attack bonus handling spreads over the party.
class PartyDamageStatSystem : public OstrumEcs::EcsSystem {
public:
    using StatNode = Nodes::PartyDamageStatSystem_StatNode;
    using ActiveStatNode = Nodes::PartyDamageStatSystem_ActiveStatNode;
    using PartyMemberNode = Nodes::PartyDamageStatSystem_PartyMemberNode;

    void UpdateStat(ChangePartyDamageStatEvent& e, StatNode& node);

    static void Bind(OstrumEcs::Binder<PartyDamageStatSystem>& b) {
        b.On<&PartyDamageStatSystem::UpdateStat>(0);
    }
};

} // namespace Brevane
