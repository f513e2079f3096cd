#include "buffs/catalogue/safe_death_damage_buff_logic_system.h"

#include "battle/health_components.h"
#include "buffs/buff_events.h"
#include "buffs/catalogue/buff_owner_utils.h"

namespace Brevane::Logic {

void SafeDeathDamageBuffLogicSystem::AffectIncomeDamage(DamageDataAffectEvent& e, AppliedDamageBuffNode& node) {
    if (!e.DamageData || e.DamageData->Damages.empty()) return;
    auto* health = BuffOwnerUtils::StatOf<HealthComponent>(BuffOwnerUtils::GroupOwnerOf(node));
    if (!health) return;
    const float sum = e.DamageData->Sum();
    // Judged before critical hits, armor and shields: a hit that only reaches the current health counts.
    if (sum < health->CurrentHealth) return;
    e.DamageData->Damages = {DamageTypeFloatTuple(DamageType::HEALTH, 0.0f)};
    auto buff = node.EntityPtr();
    buff->SendEvent(EndBuffEvent(false, false));
}

} // namespace Brevane::Logic
