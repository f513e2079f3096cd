/*
 * Keeps a party armor stat on the hero and mirrors it as armor changes on the hero and the party
 * members. While the hero is active, a stat change is passed on as a delta; the hero's entry hands
 * out the whole stat and its exit takes it back, and a member entering later receives the stat on
 * its own.
 */
#include "meta/party_armor_stat_system.h"

#include <cmath>

#include "battle/finite_values.h"
#include "battle/vitals_events.h"
#include "ecs/ecs.h"
#include "meta/progression_stat_components.h"

namespace Brevane {

void PartyArmorStatSystem::ChangePartyArmor(const OstrumEcs::EntityPtr& hero,
                                            const std::vector<OstrumEcs::EntityPtr>& sources, float delta) {
    for (const auto& member : OstrumEcs::Ecs::NodesOf<PartyMemberNode>()) {
        // Handlers run by an earlier member's event may have broken up this node, so it is checked
        // right before use.
        if (!member->IsBuilt()) continue;
        member->EntityPtr()->SendEvent(ChangeArmorEvent(sources, delta));
    }
    hero->SendEvent(ChangeArmorEvent(sources, delta));
}

void PartyArmorStatSystem::UpdateStat(ChangePartyArmorStatEvent& e, StatNode& node) {
    if (!FiniteOrIgnored({e.Delta}, "A party armor stat change", node.GetEntity())) return;
    node.Get<PartyArmorStatComponent>().PartyArmorStat += e.Delta;
}

void PartyArmorStatSystem::UpdateStat(ChangePartyArmorStatEvent& e, ActiveStatNode& node) {
    // The stat's own handler has refused (and logged) such a change.
    if (!std::isfinite(e.Delta)) return;
    ChangePartyArmor(node.EntityPtr(), e.Sources, e.Delta);
}

void PartyArmorStatSystem::UpdateStat(OstrumEcs::NodeAddedEvent&, ActiveStatNode& node) {
    OstrumEcs::EntityPtr hero = node.EntityPtr();
    ChangePartyArmor(hero, {hero}, node.Get<PartyArmorStatComponent>().PartyArmorStat);
}

// Subtracts the stat as it stands now, which cancels the entry amount plus the deltas sent since.
void PartyArmorStatSystem::UpdateStat(OstrumEcs::NodeRemoveEvent&, ActiveStatNode& node) {
    OstrumEcs::EntityPtr hero = node.EntityPtr();
    ChangePartyArmor(hero, {hero}, -node.Get<PartyArmorStatComponent>().PartyArmorStat);
}

void PartyArmorStatSystem::UpdateStat(OstrumEcs::NodeAddedEvent&, PartyMemberNode& node) {
    const auto hero = OstrumEcs::Ecs::FirstNode<ActiveStatNode>();
    // Without an active hero nothing is owed yet; the hero's own entry serves the members already
    // present.
    if (!hero) return;
    OstrumEcs::EntityPtr member = node.EntityPtr();
    member->SendEvent(ChangeArmorEvent({member}, hero->Get<PartyArmorStatComponent>().PartyArmorStat));
}

} // namespace Brevane
