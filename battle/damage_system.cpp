/*
 * Splits a hit into heals and damage and sends one health change per remaining entry to the unit
 * that was hit. Small hits on a unit without a shield keep the split in fixed arrays; other hits
 * use vectors, with a shield absorbing in between. Both paths copy the entries first and send
 * heals before damage, so a change to the order or the rounding has to be made in both.
 */
#include "battle/damage_system.h"

#include <algorithm>
#include <array>

#include "battle/number_utils.h"
#include "battle/shield_components.h"

namespace Brevane {

std::vector<DamageTypeFloatTuple> DamageSystem::AbsorbByShield(std::vector<DamageTypeFloatTuple>& damages,
                                                               float totalShield) {
    std::vector<DamageTypeFloatTuple> absorbedEntries;
    float absorbed = 0.0f;
    for (DamageTypeFloatTuple& entry : damages) {
        // HEALTH entries keep their full value and use up none of the budget, so with 10 of shield
        // left a later entry of 25 still gets 10 absorbed and keeps 15.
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

namespace {

// A hit of a few entries on an unshielded unit, split on the stack: the entries are copied before
// the first change is sent, as a handler may rewrite the record meanwhile.
constexpr std::size_t FEW_ENTRIES = 8;

// The caller must ensure at most FEW_ENTRIES entries, as the arrays are filled with no bounds
// check. Each has the full size because a hit may consist of damage alone or of heals alone.
void DealUnshielded(const DealDamageEvent& e, const OstrumEcs::EntityPtr& unit) {
    std::array<DamageTypeFloatTuple, FEW_ENTRIES> damages;
    std::array<DamageTypeFloatTuple, FEW_ENTRIES> heals;
    std::size_t damageCount = 0;
    std::size_t healCount = 0;
    for (const DamageTypeFloatTuple& entry : e.DamageData->Damages) {
        // An entry of exactly zero counts as a heal and is sent as a change of 0, as in the vector
        // path.
        if (entry.Value > 0.0f) damages[damageCount++] = entry;
        else heals[healCount++] = entry;
    }
    const bool isCrit = e.DamageData->IsCrit;
    for (std::size_t i = 0; i < healCount; ++i)
        unit->SendEvent(HealthChangeEvent(e.Sources, static_cast<float>(TruncateToInt(-heals[i].Value)), 0.0f, isCrit, true));
    for (std::size_t i = 0; i < damageCount; ++i) {
        if (damages[i].Value == 0.0f) continue;
        unit->SendEvent(HealthChangeEvent(e.Sources, static_cast<float>(TruncateToInt(-damages[i].Value)), 0.0f, isCrit, true));
    }
}

} // namespace

void DamageSystem::DealDamage(DealDamageEvent& e, HealthNode& node) {
    if (!e.DamageData) return;
    if (e.DamageData->Damages.size() <= FEW_ENTRIES && !node.GetEntity().Has<ShieldComponent>()) {
        const OstrumEcs::EntityPtr unit = node.EntityPtr();
        return DealUnshielded(e, unit);
    }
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
        // Zero here means the shield took the whole entry, so there is nothing left to send.
        if (damage.Value == 0.0f) continue;
        unit->SendEvent(HealthChangeEvent(e.Sources, static_cast<float>(TruncateToInt(-damage.Value)), 0.0f, isCrit, true));
    }
}

} // namespace Brevane
