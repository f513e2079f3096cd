/*
 * Hits a group of units with a levelled damage record and answers the narrative description from
 * that record's sum. An application gathers candidates, filters them, then scales one base record
 * and gives each target its own clone. The caster's buffs are told about the base once, before any
 * cloning, while each target's buffs are told only about that target's clone.
 */
#include "skills/kinds/simple_aoe_damage_skill_level_system.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "ai/boss_components.h"
#include "battle/unit_kind_markers.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"
#include "skills/kinds/damage_skill_components.h"
#include "skills/kinds/finishing_skill_system.h"
#include "skills/skill_components.h"
#include "skills/targeting/cached_or_temporary_entity.h"

namespace Brevane {

using OstrumEcs::EntityPtr;


void SimpleAoeDamageSkillLevelSystem::GetDescription(GetDescriptionEvent& e, SimpleAoeDamageSkillLevelNode& node) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const EntityPtr unit = DamageRoad::FirstUnitOf(e.SourceContext);
    DamageRoad::AnswerNarrative(e, node.EntityPtr(),
                                DamageRoad::BonusFactorOf(unit) *
                                    node.Get<LevelableDamageDataComponent>().DamageData.Sum());
}

void SimpleAoeDamageSkillLevelSystem::UseSimpleAoeDamageSkillLevel(ApplySkillEvent& e,
                                                                   SimpleAoeDamageSkillLevelNode& node) {
    const EntityPtr skill = node.EntityPtr();
    const auto& source = node.Get<SourceComponent>();
    const EntityPtr caster = DamageRoad::CasterOf(e.Caster, source);
    const bool isAffectCaster = node.Get<SimpleAoeDamageSkillLevelComponent>().IsAffectCaster;
    std::vector<EntityPtr> candidates;
    // A target list fixed on the skill wins over the area's filters, even when it is empty and so
    // hits nobody.
    if (const auto* fixed = skill->Get<CastTargetDefinitionComponent>()) {
        candidates = fixed->Targets;
    } else {
        auto chosen = CachedOrTemporaryEntity::AreaTargets(node.Get<CustomAoeComponent>().TargetFiltersPath, caster,
                                                           "Skill " + DamageRoad::NameOf(skill));
        // A missing result ends the application before any buff is told; an empty list carries on,
        // and the caster's buffs are still told.
        if (!chosen) return;
        candidates = std::move(*chosen);
    }
    std::vector<EntityPtr> targets;
    // The filter covers both origins, so a fixed list cannot bring in a boss either. Duplicates
    // are kept: a unit listed twice is hit twice.
    for (EntityPtr& candidate : candidates) {
        if (!candidate || candidate->Has<BossComponent>()) continue;
        if (candidate == caster && !isAffectCaster) continue;
        targets.push_back(std::move(candidate));
    }
    const auto outgoing = DamageRoad::AffectionBuffsOf(caster, false);
    auto base = node.Get<LevelableDamageDataComponent>().DamageData.Clone();
    DamageRoad::Scale(*base, DamageRoad::BonusFactorOf(caster) + FinishingSkillSystem::GetPartyAliveDamageBonus(skill));
    const EntityList chain = DamageRoad::ChainWithSkill(source, skill);
    DamageRoad::TellBuffs(outgoing, base, chain);
    for (const EntityPtr& target : targets) {
        // Cloning inside the loop keeps what one target's buffs do to the record out of the next
        // target's hit.
        auto record = base->Clone();
        DamageRoad::TellBuffs(DamageRoad::AffectionBuffsOf(target, true), record, chain);
        target->SendEvent(DealDamageEvent(chain, record));
    }
}

} // namespace Brevane
