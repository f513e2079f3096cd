#include "meta/hero_health_stat_system.h"

#include "battle/number_utils.h"
#include "battle/vitals_events.h"
#include "meta/progression_stat_components.h"

namespace Brevane {

void HeroHealthStatSystem::UpdateStat(ChangeHeroHealthStatEvent& e, StatNode& node) {
    int32_t& stat = node.Get<HeroHealthStatComponent>().HeroHealthStat;
    stat = AddSaturated(stat, e.Delta);
    // The bonus is the hero's own: the change is credited to the hero, not to what caused it.
    OstrumEcs::EntityPtr hero = node.EntityPtr();
    hero->SendEvent(ChangeHealthBonusEvent(EntityList{hero}, static_cast<float>(e.Delta), 0.0f));
}

} // namespace Brevane
