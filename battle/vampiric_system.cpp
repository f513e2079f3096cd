#include "battle/vampiric_system.h"

#include "battle/hit_modifier_components.h"
#include "battle/unit_kind_markers.h"

namespace Brevane {

void VampiricSystem::VampIfPossible(DealDamageEvent& e, HealthNode&) {
    if (e.Sources.empty() || !e.DamageData) return;
    const float total = e.DamageData->Sum();
    if (!(total > 0.0f)) return;
    float factor = 0.0f;
    OstrumEcs::EntityPtr attacker;
    // Nothing runs during the walk, so the sources are read in place; the heal takes its own copy.
    for (const OstrumEcs::EntityPtr& source : e.Sources) {
        if (!source) continue;
        if (!attacker && source->Has<UnitComponent>()) attacker = source;
        if (const VampiricComponent* vampiric = source->Get<VampiricComponent>()) factor += vampiric->VampiricFactor;
    }
    if (!attacker || !(factor > 0.0f)) return;
    attacker->SendEvent(HealthChangeEvent(e.Sources, total * factor, 0.0f, false, true));
}

} // namespace Brevane
