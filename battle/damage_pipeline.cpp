/*
 * Carries a hit through armor, shields and health, then pays the attacker back. The armor handler
 * rewrites the entries of the event's own damage record, so a handler that runs after it on the
 * same event sees the reduced values. Positive entries are damage and the rest are heals; the sign
 * flips when an entry becomes a health change, where a negative amount hurts. The vampiric step
 * works from the record's sum and heals the attacking unit, not the one that was hit.
 */
#include <algorithm>

#include "battle/armor_component.h"
#include "battle/armor_system.h"
#include "battle/damage_system.h"
#include "battle/finite_values.h"
#include "battle/hit_modifier_components.h"
#include "battle/number_utils.h"
#include "battle/shield_components.h"
#include "battle/unit_kind_markers.h"
#include "battle/vampiric_system.h"

namespace Brevane {

// PURE entries and heals pass unchanged; for the others the percentage applies first and the flat
// part after it. With 30 percent armor and a flat 5, an entry of 100 becomes 100 * 0.7 - 5 = 65,
// while an entry of 5 stops at 0 instead of turning into a heal.
void ArmorSystem::DecreaseDamage(DealDamageEvent& e, ArmorNode& node) {
    if (!e.DamageData) return;
    const ArmorComponent& armor = node.Get<ArmorComponent>();
    if (!FiniteOrIgnored({armor.ArmorPercent, armor.FixedDamageDecreasing}, "Armor", node.GetEntity())) return;
    // Above 100 percent armor still cannot turn damage into healing.
    const float kept = 1.0f - std::min(armor.ArmorPercent, 100.0f) / 100.0f;
    for (DamageTypeFloatTuple& entry : e.DamageData->Damages) {
        if (entry.DamageType == DamageType::PURE || !(entry.Value > 0.0f)) continue;
        entry = DamageTypeFloatTuple(entry.DamageType,
                                     std::max(0.0f, entry.Value * kept - armor.FixedDamageDecreasing));
    }
}

void ArmorSystem::UpdateArmor(ChangeArmorEvent& e, ArmorNode& node) {
    if (!FiniteOrIgnored({e.ArmorPercentDelta}, "An armor change", node.GetEntity())) return;
    node.Get<ArmorComponent>().ArmorPercent += e.ArmorPercentDelta;
}

// A shield of 50 against 30, HEALTH 20 and 40 absorbs 30 and 20, and leaves 0, 20 and 20 in the
// entries.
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
        // The absorbed parts are fixed before the first event goes out, so what handlers do to the
        // shield cannot alter this hit's split.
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

void VampiricSystem::VampIfPossible(DealDamageEvent& e, HealthNode&) {
    if (e.Sources.empty() || !e.DamageData) return;
    const float total = e.DamageData->Sum();
    if (!(total > 0.0f)) return;
    float factor = 0.0f;
    OstrumEcs::EntityPtr attacker;
    // A snapshot: the heal below may change what the sources hold.
    const EntityList sources = e.Sources;
    // Factors add up over the sources, but the first source that is a unit gets the whole heal: a
    // total of 80 with factors 0.1 and 0.15 heals it by 20.
    for (const OstrumEcs::EntityPtr& source : sources) {
        if (!source) continue;
        if (!attacker && source->Has<UnitComponent>()) attacker = source;
        if (const VampiricComponent* vampiric = source->Get<VampiricComponent>()) factor += vampiric->VampiricFactor;
    }
    if (!attacker || !(factor > 0.0f)) return;
    attacker->SendEvent(HealthChangeEvent(sources, total * factor, 0.0f, false, true));
}

} // namespace Brevane
