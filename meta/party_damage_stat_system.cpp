/*
 * Adds each finite change to the hero's party damage stat and forwards it as a party auto-attack
 * change.
 */
#include "meta/party_damage_stat_system.h"

#include "battle/finite_values.h"
#include "battle/vitals_events.h"
#include "meta/progression_stat_components.h"

namespace Brevane {

void PartyDamageStatSystem::UpdateStat(ChangePartyDamageStatEvent& e, StatNode& node) {
    if (!FiniteOrIgnored({e.Delta}, "A party damage stat change", node.GetEntity())) return;
    node.Get<PartyDamageStatComponent>().PartyDamageStat += e.Delta;
    // Carries the change, not the total: going from 10 to 15 sends 5.
    node.EntityPtr()->SendEvent(ChangePartyAutoAttackEvent(0.0f, e.Delta));
}

} // namespace Brevane
