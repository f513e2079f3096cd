#include "meta/hero_health_stat_system.h"

#include <cstdint>

#include "battle/number_utils.h"
#include "battle/vitals_events.h"
#include "meta/progression_stat_components.h"

namespace Brevane {

void HeroHealthStatSystem::UpdateStat(ChangeHeroHealthStatEvent& e, StatNode& node) {
    int32_t& stat = node.Get<HeroHealthStatComponent>().HeroHealthStat;
    const int32_t before = stat;
    stat = AddSaturated(stat, e.Delta);
    // What a saturated stat took, so the health bonus keeps following the stat.
    const float taken = static_cast<float>(static_cast<int64_t>(stat) - before);
    // The bonus is the hero's own: the change is credited to the hero, not to what caused it.
    OstrumEcs::EntityPtr hero = node.EntityPtr();
    hero->SendEvent(ChangeHealthBonusEvent(EntityList{hero}, taken, 0.0f));
}

} // namespace Brevane
