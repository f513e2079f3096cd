/*
 * Turns a configured damage record into a heal for a group of units, sized by a hero's mastery
 * stat. It needs both a hero node and a caster, and stops with a logged error if either is absent.
 * The record is scaled and passed through the caster's buffs once, then copied for each unit so
 * that the unit's own buffs can adjust it.
 */
#include "classes/priest/priest_mastery_aoe_heal_logic_system.h"

#include <vector>

#include "ai/boss_components.h"
#include "battle/damage_data_component.h"
#include "ecs/ecs.h"
#include "meta/progression_stat_components.h"
#include "platform/log.h"
#include "registry/nodes/battle.h"
#include "skills/kinds/damage_road.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

void PriestMasteryAoeHealLogicSystem::UseSkill(ApplySkillEvent& e, PriestMasteryAoeHealSkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    const auto hero = OstrumEcs::Ecs::FirstNode<HeroMasteryNode>();
    if (!hero) {
        Platform::Log::Error("The mastery area heal " + DamageRoad::NameOf(skill) +
                             " found no active hero with a mastery stat: no heal");
        return;
    }
    const SourceComponent& source = node.Get<SourceComponent>();
    const EntityPtr caster = DamageRoad::CasterOf(e.Caster, source);
    if (!caster) {
        Platform::Log::Error("The mastery area heal " + DamageRoad::NameOf(skill) + " has no caster: no heal");
        return;
    }
    const int32_t mastery = hero->Get<HeroMasteryStatComponent>().HeroMasteryStat;
    // Works on a clone because Scale changes the record in place; scaling the component's own data
    // would compound from one cast to the next.
    const DamageDataPtr record = node.Get<DamageDataComponent>().DamageData.Clone();
    const EntityList chain = DamageRoad::ChainWithSkill(source, skill);
    // Mastery acts as a percentage of the record: 150 turns a value of 200 into 300, 100 leaves it
    // as it is, and 0 brings it to nothing.
    DamageRoad::Scale(*record, static_cast<float>(mastery) / 100.0f);
    DamageRoad::TellBuffs(DamageRoad::AffectionBuffsOf(caster, false), record, chain);
    // The units as they stand now: a heal may fire health triggers that change who is active.
    std::vector<EntityPtr> units;
    for (const auto& unit : OstrumEcs::Ecs::NodesOf<Nodes::EndBattleSystem_ActiveUnitNode>()) {
        EntityPtr entity = unit->EntityPtr();
        if (!entity->Has<BossComponent>()) units.push_back(std::move(entity));
    }
    for (const EntityPtr& unit : units) {
        const DamageDataPtr share = record->Clone();
        DamageRoad::TellBuffs(DamageRoad::AffectionBuffsOf(unit, true), share, chain);
        // This heal names no source.
        unit->SendEvent(DealDamageEvent({}, share));
    }
}

} // namespace Brevane
