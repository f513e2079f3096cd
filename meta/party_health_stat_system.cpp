#include "meta/party_health_stat_system.h"

#include "battle/number_utils.h"
#include "battle/vitals_events.h"
#include "meta/progression_stat_components.h"

namespace Brevane {

void PartyHealthStatSystem::UpdateStat(ChangePartyHealthStatEvent& e, StatNode& node) {
    int32_t& stat = node.Get<PartyHealthStatComponent>().PartyHealthStat;
    stat = AddSaturated(stat, e.Delta);
    node.EntityPtr()->SendEvent(ChangePartyHealthBonusEvent(0.0f, static_cast<float>(e.Delta)));
}

} // namespace Brevane
