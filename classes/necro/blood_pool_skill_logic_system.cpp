#include "classes/necro/blood_pool_skill_logic_system.h"

#include <cmath>
#include <string>
#include <vector>

#include "ai/boss_components.h"
#include "battle/crit_utils.h"
#include "battle/health_components.h"
#include "battle/spell_power_factor_component.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "battle/vitals_events.h"
#include "classes/healer_heal_utils.h"
#include "classes/necro/necro_heal_utils.h"
#include "classes/necro/necro_perk_components.h"
#include "classes/necro/necro_skills.h"
#include "classes/shaman/totem_component.h"
#include "ecs/ecs.h"
#include "platform/log.h"
#include "registry/nodes/battle.h"
#include "skills/kinds/damage_road.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

// The living units on the field but the boss, in the node map's order. Totems stay listed but
// the heal passes them by.
std::vector<EntityPtr> UnitList() {
    std::vector<EntityPtr> units;
    for (const auto& node : OstrumEcs::Ecs::NodesOf<Nodes::EndBattleSystem_ActiveUnitNode>()) {
        const EntityPtr unit = node->EntityPtr();
        if (unit->Has<DeadComponent>() || unit->Has<EmptyUnitComponent>() || unit->Has<BossComponent>()) continue;
        units.push_back(unit);
    }
    return units;
}

} // namespace

void BloodPoolSkillLogicSystem::UseSkill(ApplySkillEvent& e, SkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    const SourceComponent& source = node.Get<SourceComponent>();
    const EntityPtr caster = NecroHealUtils::CasterOf(e.Caster, source);
    if (!caster) {
        Platform::Log::Error("Blood pool " + DamageRoad::NameOf(skill) + " has no caster: it does nothing");
        return;
    }
    const BloodPoolSkillComponent& pool = node.Get<BloodPoolSkillComponent>();

    // Snapshots: the heals and the sacrifice can kill units and change the node maps.
    const std::vector<EntityPtr> units = UnitList();
    std::vector<EntityPtr> skeletons;
    for (const EntityPtr& unit : units)
        if (unit->ConfigPath && *unit->ConfigPath == pool.SkeletonConfig) skeletons.push_back(unit);

    const float s = static_cast<float>(skeletons.size());
    const float factor = node.Get<SpellPowerFactorComponent>().SpellPowerFactor +
                         s * (pool.HealPerSummon + pool.BonusHealPerSummon * (s - 1.0f));
    const DamageDataPtr heal = HealerHealUtils::GetDamageDataWithItemBonuses(factor, caster, skill);
    if (!heal) return;
    const EntityList chain = DamageRoad::ChainWithSkill(source, skill);
    DamageRoad::TellBuffs(DamageRoad::AffectionBuffsOf(caster, false), heal, chain);
    const DamageDataPtr critical = CritUtils::ApplyCrit(heal, caster, skill);

    for (const EntityPtr& unit : units) {
        if (!unit->IsRegistered() || unit->Has<TotemComponent>()) continue;
        const DamageDataPtr copy = critical->Clone();
        DamageRoad::TellBuffs(DamageRoad::AffectionBuffsOf(unit, true), copy, chain);
        unit->SendEvent(DealDamageEvent(chain, copy));
    }

    // The sacrifice is paid straight out of health, as a golem pays for a blood heal: dealt as
    // damage, armor would cut it, and a skeleton that survived it would count again in the next pool.
    const bool spareFirst = caster->Has<FirstSkeletonPerkComponent>() && skeletons.size() >= 2;
    for (size_t i = 0; i < skeletons.size(); ++i) {
        if (i == 0 && spareFirst) continue;
        const EntityPtr& skeleton = skeletons[i];
        if (!skeleton->IsRegistered()) continue; // removed by an earlier change
        skeleton->SendEvent(HealthChangeEvent(EntityList{}, -SACRIFICE, false, true));
    }
}

void BloodPoolSkillLogicSystem::GetDescription(GetDescriptionEvent& e, SkillNode& node) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const EntityPtr skill = node.EntityPtr();
    const std::optional<float> power = NecroHealUtils::OwnerHeroPower(*skill);
    if (!power) return; // no hero owns the skill: the plain key answers
    const BloodPoolSkillComponent& pool = node.Get<BloodPoolSkillComponent>();
    const float heal = std::fabs(node.Get<SpellPowerFactorComponent>().SpellPowerFactor * *power);
    const float perSummon = std::fabs(pool.HealPerSummon * *power);
    const float bonus = std::fabs(pool.BonusHealPerSummon * *power);
    NecroHealUtils::AnswerNarrative(
        e, skill, {static_cast<double>(heal), static_cast<double>(perSummon), static_cast<double>(bonus)});
}

} // namespace Brevane
