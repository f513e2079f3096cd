#include "battle/damage_system.h"

#include <algorithm>

#include "battle/number_utils.h"
#include "battle/shield_components.h"

namespace Brevane {

std::vector<DamageTypeFloatTuple> DamageSystem::AbsorbByShield(std::vector<DamageTypeFloatTuple>& damages,
                                                               float totalShield) {
    std::vector<DamageTypeFloatTuple> absorbedEntries;
    float absorbed = 0.0f;
    for (DamageTypeFloatTuple& entry : damages) {
        if (entry.DamageType == DamageType::HEALTH) continue;
        const float left = totalShield - absorbed;
        if (left == 0.0f) break;
        const float take = std::min(entry.Value, left);
        absorbedEntries.emplace_back(entry.DamageType, take);
        entry = DamageTypeFloatTuple(entry.DamageType, entry.Value - take);
        absorbed += take;
    }
    return absorbedEntries;
}

void DamageSystem::DealDamage(DealDamageEvent& e, HealthNode& node) {
    if (!e.DamageData) return;
    std::vector<DamageTypeFloatTuple> damages;
    std::vector<DamageTypeFloatTuple> heals;
    for (const DamageTypeFloatTuple& entry : e.DamageData->Damages)
        (entry.Value > 0.0f ? damages : heals).push_back(entry);
    const bool isCrit = e.DamageData->IsCrit;
    OstrumEcs::EntityPtr unit = node.EntityPtr();

    if (const ShieldComponent* shield = unit->Get<ShieldComponent>()) {
        const auto absorbed = AbsorbByShield(damages, shield->TotalShield);
        // The shield loses exactly what it absorbed, so a share worn down to nothing breaks; only
        // health changes are whole numbers.
        for (const DamageTypeFloatTuple& part : absorbed) unit->SendEvent(DecreaseShieldEvent(part.Value));
    }
    for (const DamageTypeFloatTuple& heal : heals)
        unit->SendEvent(HealthChangeEvent(e.Sources, static_cast<float>(TruncateToInt(-heal.Value)), 0.0f, isCrit, true));
    for (const DamageTypeFloatTuple& damage : damages) {
        if (damage.Value == 0.0f) continue;
        unit->SendEvent(HealthChangeEvent(e.Sources, static_cast<float>(TruncateToInt(-damage.Value)), 0.0f, isCrit, true));
    }
}

} // namespace Brevane
