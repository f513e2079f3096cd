/*
 * Runs one periodic heal through Begin, AffectAndCrit and Deal, in that order, instead of calling
 * Run.
 */
#include "classes/shaman/shaman_warm_fire_tick_skill_system.h"

#include <optional>

#include "battle/spell_power_factor_component.h"
#include "classes/shaman/shaman_heal_utils.h"

namespace Brevane {

void ShamanWarmFireTickSkillSystem::UseSimpleDamageSkill(ApplySkillEvent& e, SkillNode& node) {
    std::optional<ShamanHeal> heal = ShamanHealUtils::Begin(e, node.EntityPtr(), node.Get<SourceComponent>(),
                                                            node.Get<SpellPowerFactorComponent>().SpellPowerFactor);
    if (!heal) return;
    // This must come before Deal, or the heal would go out without its buffs and critical roll.
    ShamanHealUtils::AffectAndCrit(*heal, node.EntityPtr(), false);
    ShamanHealUtils::Deal(*heal);
}

} // namespace Brevane
