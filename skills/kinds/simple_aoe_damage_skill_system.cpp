#include "skills/kinds/simple_aoe_damage_skill_system.h"

#include <vector>

#include "ai/boss_components.h"
#include "battle/damage_data_component.h"
#include "ecs/ecs.h"
#include "registry/nodes/battle.h"
#include "skills/kinds/damage_road.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

void SimpleAoeDamageSkillSystem::GetDescription(GetDescriptionEvent& e, SimpleAoeDamageSkillNode& node) {
    if (e.DescriptionType == DescriptionTypes::SKILL_TARGET) {
        MultiLanguage::TextStateData text;
        text.TranslationKey = "description.targets.all";
        e.Result = {text};
        e.IsCanceled = true;
        return;
    }
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    DamageRoad::AnswerNarrative(e, node.EntityPtr(), node.Get<DamageDataComponent>().DamageData.Sum());
}

void SimpleAoeDamageSkillSystem::UseSimpleAoeDamageSkill(ApplySkillEvent& e, SimpleAoeDamageSkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    const auto& source = node.Get<SourceComponent>();
    const EntityPtr caster = DamageRoad::CasterOf(e.Caster, source);
    // The units as they stand now: a unit killed by one of these hits is replaced on its hex by a
    // new unit, which is no target of this application.
    std::vector<EntityPtr> targets;
    for (const auto& unit : OstrumEcs::Ecs::NodesOf<Nodes::EndBattleSystem_ActiveUnitNode>()) {
        EntityPtr entity = unit->EntityPtr();
        if (!entity->Has<BossComponent>()) targets.push_back(std::move(entity));
    }
    const auto outgoing = DamageRoad::AffectionBuffsOf(caster, false);
    auto base = node.Get<DamageDataComponent>().DamageData.Clone();
    DamageRoad::Scale(*base, DamageRoad::BonusFactorOf(caster));
    const EntityList chain = DamageRoad::ChainWithSkill(source, skill);
    DamageRoad::TellBuffs(outgoing, base, chain);
    for (const EntityPtr& target : targets) {
        auto record = base->Clone();
        DamageRoad::TellBuffs(DamageRoad::AffectionBuffsOf(target, true), record, chain);
        // This kind's hits name no source.
        target->SendEvent(DealDamageEvent({}, record));
    }
}

} // namespace Brevane
