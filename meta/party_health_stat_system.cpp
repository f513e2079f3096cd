#include "meta/party_health_stat_system.h"

#include <cstdint>

#include "battle/number_utils.h"
#include "battle/vitals_events.h"
#include "meta/progression_stat_components.h"

namespace Brevane {

void PartyHealthStatSystem::UpdateStat(ChangePartyHealthStatEvent& e, StatNode& node) {
    int32_t& stat = node.Get<PartyHealthStatComponent>().PartyHealthStat;
    const int32_t before = stat;
    stat = AddSaturated(stat, e.Delta);
    // What a saturated stat took, so the party health bonus keeps following the stat.
    const float taken = static_cast<float>(static_cast<int64_t>(stat) - before);
    node.EntityPtr()->SendEvent(ChangePartyHealthBonusEvent(0.0f, taken));
}

} // namespace Brevane
