#pragma once
#include "ecs/system.h"
#include "meta/stat_events.h"
#include "registry/nodes/meta.h"

namespace Brevane {

// Keeps the hero's party health stat and hands every change on to its party health bonus, which
// the health bonus handling spreads over the party.
class PartyHealthStatSystem : public OstrumEcs::EcsSystem {
public:
    using StatNode = Nodes::PartyHealthStatSystem_StatNode;
    using ActiveStatNode = Nodes::PartyHealthStatSystem_ActiveStatNode;
    using PartyMemberNode = Nodes::PartyHealthStatSystem_PartyMemberNode;

    void UpdateStat(ChangePartyHealthStatEvent& e, StatNode& node);

    static void Bind(OstrumEcs::Binder<PartyHealthStatSystem>& b) {
        b.On<&PartyHealthStatSystem::UpdateStat>(0);
    }
};

} // namespace Brevane
