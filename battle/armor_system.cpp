/*
 * Lowers a unit's incoming damage by its armor and adds up changes to that armor.
 */
#include "battle/armor_system.h"

#include <algorithm>

#include "battle/armor_component.h"
#include "battle/finite_values.h"

namespace Brevane {

void ArmorSystem::DecreaseDamage(DealDamageEvent& e, ArmorNode& node) {
    if (!e.DamageData) return;
    const ArmorComponent& armor = node.Get<ArmorComponent>();
    // Armor that is not finite leaves the damage as it was.
    if (!FiniteOrIgnored({armor.ArmorPercent, armor.FixedDamageDecreasing}, "Armor", node.GetEntity())) return;
    // Above 100 percent armor still cannot turn damage into healing.
    const float kept = 1.0f - std::min(armor.ArmorPercent, 100.0f) / 100.0f;
    for (DamageTypeFloatTuple& entry : e.DamageData->Damages) {
        // Written as a negated comparison so that NaN is skipped too, along with zero and negative
        // entries.
        if (entry.DamageType == DamageType::PURE || !(entry.Value > 0.0f)) continue;
        // With 40 percent armor and a fixed 5, an entry of 50 becomes 50 * 0.6 - 5 = 25.
        entry = DamageTypeFloatTuple(entry.DamageType,
                                     std::max(0.0f, entry.Value * kept - armor.FixedDamageDecreasing));
    }
}

void ArmorSystem::UpdateArmor(ChangeArmorEvent& e, ArmorNode& node) {
    if (!FiniteOrIgnored({e.ArmorPercentDelta}, "An armor change", node.GetEntity())) return;
    // The sum is not capped here: 120 followed by a change of -30 leaves 90, not 70.
    node.Get<ArmorComponent>().ArmorPercent += e.ArmorPercentDelta;
}

} // namespace Brevane
