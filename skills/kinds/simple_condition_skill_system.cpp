/*
 * Sends a CheckConditionEvent to a condition entity and lets IsPassed pick which skill to create
 * and apply. The created skill is stored in the cache field of its outcome, and a filled field
 * blocks that outcome from then on. When the condition skill was made for one use, the condition
 * and the created skill are queued for delayed removal, unless the entity cache keeps them.
 */
#include "skills/kinds/simple_condition_skill_system.h"

#include <exception>
#include <string>

#include "config/entity_cache/entity_cache_system.h"
#include "ecs/engine/ecs_scheduler.h"
#include "platform/log.h"
#include "skills/conditions/condition_components.h"
#include "skills/conditions/condition_events.h"
#include "skills/kinds/condition_skill_components.h"
#include "skills/kinds/damage_road.h"
#include "skills/skill_components.h"
#include "skills/skills_utils.h"
#include "skills/targeting/cached_or_temporary_entity.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

// What the entity cache keeps for the path stays; anything else goes on a later frame.
void RemoveLater(const EntityPtr& entity, const std::string& path) {
    if (!entity || !entity->IsRegistered() || CachedOrTemporaryEntity::IsKeptByCache(entity, path)) return;
    OstrumEcs::EcsScheduler::RemoveEntityWithDelay(entity);
}

} // namespace

bool SimpleConditionSkillSystem::IsMadeForOneUse(const EntityPtr& skill) {
    if (skill->Has<SkillsGroupComponent>()) return false;
    return !CachedOrTemporaryEntity::IsKeptByCache(skill, skill->ConfigPath.value_or(std::string()));
}

void SimpleConditionSkillSystem::ApplySkill(ApplySkillEvent& e, SkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    ConditionLinkComponent& link = node.Get<ConditionLinkComponent>();
    EntityPtr condition;
    try {
        condition = OstrumEcs::EntityCacheUtil::GetNewOrCached(link.ConditionPath, link.Cache);
    } catch (const std::exception& error) {
        Platform::Log::Error("Condition skill " + DamageRoad::NameOf(skill) + ": no condition \"" + link.ConditionPath +
                             "\": " + error.what() + "; nothing is applied");
        return;
    }
    if (!condition) return;
    CheckConditionEvent check;
    condition->SendEvent(check);
    const bool oneUse = IsMadeForOneUse(skill);
    // The verdict already sits in the local event, so the condition can be queued before the
    // outcome is chosen.
    if (oneUse) RemoveLater(condition, link.ConditionPath);

    auto* kind = skill->Get<SimpleConditionSkillComponent>();
    if (!kind) return;
    EntityPtr& cache = check.IsPassed ? kind->SuccessSkillCache : kind->FailSkillCache;
    const std::string path = check.IsPassed ? kind->SuccessSkill : kind->FailSkill;
    // Each outcome has its own field: results of pass, pass, fail apply the success skill, then
    // nothing, then the fail skill.
    if (cache || path.empty()) return;
    const EntityPtr outcome = OstrumEcs::SkillsUtils::CreateFromRecord(path, "Condition skill " + DamageRoad::NameOf(skill));
    if (!outcome) return;
    // Filled before the event goes out, so a nested application of this skill with the same
    // outcome stops at the check above instead of creating another one.
    cache = outcome;
    outcome->SendEvent(ApplySkillEvent(e.Caster, e.Target));
    if (oneUse) RemoveLater(outcome, path);
}

} // namespace Brevane
