/*
 * Turns one use of a tick skill into one heal event on the target. The heal is built from the
 * skill's factor, shown first to the caster's buffs and then to the target's, and only then rolled
 * for a critical, so the roll works on the amount those buffs leave.
 */
#include "classes/necro/necro_hot_tick_skill_system.h"

#include "battle/crit_utils.h"
#include "battle/spell_power_factor_component.h"
#include "battle/vitals_events.h"
#include "classes/healer_heal_utils.h"
#include "classes/necro/necro_heal_utils.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

void NecroHotTickSkillSystem::UseSimpleDamageSkill(ApplySkillEvent& e, HotTickSkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    const SourceComponent& source = node.Get<SourceComponent>();
    // The heal-over-time buff uses its tick skill without naming a caster, so the chain's first
    // entity, the lent caster on an otherwise empty chain, is the fallback here.
    const EntityPtr caster = NecroHealUtils::CasterOf(e.Caster, source);
    if (!caster) {
        Platform::Log::Error("Heal-over-time tick " + DamageRoad::NameOf(skill) + " has no caster: no heal");
        return;
    }
    if (!e.Target) {
        Platform::Log::Error("Heal-over-time tick " + DamageRoad::NameOf(skill) + " is applied with no target");
        return;
    }
    const auto outgoing = DamageRoad::AffectionBuffsOf(caster, false);
    const auto incoming = DamageRoad::AffectionBuffsOf(e.Target, true);
    DamageDataPtr heal =
        HealerHealUtils::GetDamageDataWithItemBonuses(node.Get<SpellPowerFactorComponent>().SpellPowerFactor, caster, skill);
    if (!heal) return;
    const EntityList chain = DamageRoad::ChainWithSkill(source, skill);
    DamageRoad::TellBuffs(outgoing, heal, chain);
    DamageRoad::TellBuffs(incoming, heal, chain);
    heal = CritUtils::ApplyCrit(heal, caster);
    e.Target->SendEvent(DealDamageEvent(chain, heal));
}

} // namespace Brevane
