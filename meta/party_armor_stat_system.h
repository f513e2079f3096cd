#pragma once
#include "ecs/event.h"
#include "ecs/system.h"
#include "meta/stat_events.h"
#include "registry/nodes/meta.h"

namespace Brevane {

// Keeps the selected hero's party armor stat and, while the hero is a unit of the running battle,
// holds every party member on the field and the hero at that many armor percentage points more:
// changes reach them at once, and whoever enters the battle later is brought up to the stat.
class PartyArmorStatSystem : public OstrumEcs::EcsSystem {
public:
    using StatNode = Nodes::PartyArmorStatSystem_StatNode;
    using ActiveStatNode = Nodes::PartyArmorStatSystem_ActiveStatNode;
    using PartyMemberNode = Nodes::PartyArmorStatSystem_PartyMemberNode;

    void UpdateStat(ChangePartyArmorStatEvent& e, StatNode& node);
    void UpdateStat(ChangePartyArmorStatEvent& e, ActiveStatNode& node);
    void UpdateStat(OstrumEcs::NodeAddedEvent& e, ActiveStatNode& node);
    void UpdateStat(OstrumEcs::NodeRemoveEvent& e, ActiveStatNode& node);
    void UpdateStat(OstrumEcs::NodeAddedEvent& e, PartyMemberNode& node);

    static void Bind(OstrumEcs::Binder<PartyArmorStatSystem>& b) {
        using S = PartyArmorStatSystem;
        using Added = OstrumEcs::NodeAddedEvent;
        using Removed = OstrumEcs::NodeRemoveEvent;
        b.On<ChangePartyArmorStatEvent, StatNode, &S::UpdateStat>(0);
        b.On<ChangePartyArmorStatEvent, ActiveStatNode, &S::UpdateStat>(10);
        b.On<Added, ActiveStatNode, &S::UpdateStat>(0);
        b.On<Removed, ActiveStatNode, &S::UpdateStat>(0);
        b.On<Added, PartyMemberNode, &S::UpdateStat>(0);
    }

private:
    // Sends the armor delta to every party member on the field, then to the hero.
    static void ChangePartyArmor(const OstrumEcs::EntityPtr& hero,
                                 const std::vector<OstrumEcs::EntityPtr>& sources, float delta);
};

} // namespace Brevane
