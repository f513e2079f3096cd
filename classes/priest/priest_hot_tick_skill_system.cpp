#include "classes/priest/priest_hot_tick_skill_system.h"

#include "battle/crit_utils.h"
#include "battle/spell_power_factor_component.h"
#include "battle/vitals_events.h"
#include "classes/priest/priest_heal_utils.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

void PriestHotTickSkillSystem::UseSimpleDamageSkill(ApplySkillEvent& e, HotTickSkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    const EntityPtr target = e.Target;
    if (!target) {
        Platform::Log::Error("Heal-over-time tick " + DamageRoad::NameOf(skill) + " is applied with no target: no heal");
        return;
    }
    const auto& source = node.Get<SourceComponent>();
    const EntityPtr caster = DamageRoad::CasterOf(e.Caster, source);
    const DamageDataPtr heal = PriestHealUtils::HealAmount(
        caster, node.Get<SpellPowerFactorComponent>().SpellPowerFactor, PriestHealProduct::BonusTimesPowerFirst, skill);
    if (!heal) return;
    const auto outgoing = DamageRoad::AffectionBuffsOf(caster, false);
    const auto incoming = DamageRoad::AffectionBuffsOf(target, true);
    const EntityList chain = DamageRoad::ChainWithSkill(source, skill);
    DamageRoad::TellBuffs(outgoing, heal, chain);
    DamageRoad::TellBuffs(incoming, heal, chain);
    CritUtils::ApplyCrit(heal, caster);
    target->SendEvent(DealDamageEvent(chain, heal));
}

} // namespace Brevane
