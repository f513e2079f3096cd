/*
 * Creates skills from records, uses them once and disposes of them, and reads the members of a
 * unit's skills group. The three public use methods differ only in the Aim they hand to
 * UseOneShot, which makes the clone, sets its source, settles the target and sends UseSkillEvent.
 * A clone made there has to be released on each way out, either at once or, through
 * RemoveAfterItsCast, when its cast is over.
 */
#include "skills/skills_utils.h"

#include <exception>
#include <string>

#include "battle/source_component.h"
#include "battle/source_utils.h"
#include "battle/unit_kind_markers.h"
#include "config/service/ecs_config_service.h"
#include "ecs/engine/ecs_scheduler.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "ecs/group.h"
#include "platform/log.h"
#include "platform/routine.h"
#include "skills/cast_components.h"
#include "skills/cast_system.h"
#include "skills/skill_components.h"
#include "skills/skill_events.h"

namespace OstrumEcs {

EntityPtr SkillsUtils::CreateFromRecord(std::string_view path, std::string_view purpose) {
    try {
        return EcsConfigService::Current().CreateEntity(path);
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string(purpose) + ": no record \"" + std::string(path) + "\": " + error.what());
        return nullptr;
    }
}

EntityPtr SkillsUtils::FirstAITarget(const EntityPtr& entity, const EntityPtr& caster) {
    // The first argument says whether the caster is a party member; no caster counts as not being
    // one. Handlers fill the query in place, so the answer is read after the send.
    Brevane::GetTargetByAIEvent query(caster && caster->Has<Brevane::PartyMemberComponent>(), caster);
    entity->SendEvent(query);
    return query.FirstResult();
}

std::vector<EntityPtr> SkillsUtils::GetSkills(const EntityPtr& owner) {
    if (!owner) return {};
    const auto* group = owner->Get<Brevane::SkillsGroupComponent>();
    if (!group) return {};
    return EcsGroupController::MembersOf(*group);
}

const EntitySet& SkillsUtils::SkillSet(const EntityPtr& owner) {
    // A shared empty set, so that a reference can be returned even when there is no group.
    static const EntitySet none;
    const auto* group = owner ? owner->Get<Brevane::SkillsGroupComponent>() : nullptr;
    return group ? EcsGroupController::GetGrouppedEntities(*group) : none;
}

namespace {

// Takes the pointer by value: the coroutine outlives the call that starts it, and a reference
// parameter could dangle across the waits.
Platform::Routine RemoveAfterCast(EntityPtr clone) {
    while (clone->Has<Brevane::CastingComponent>() && Brevane::CastSystem::IsCastRunning(clone))
        co_await Platform::NextFrame{};
    EcsScheduler::RemoveEntityWithDelay(clone);
}

} // namespace

bool SkillsUtils::RemoveAfterItsCast(const EntityPtr& skill) {
    if (!skill || !skill->Has<Brevane::CastingComponent>() || !Brevane::CastSystem::IsCastRunning(skill)) return false;
    // Without a dispatcher to wait on, the cast's end is not waited for.
    if (!Utils::MainThreadDispatcher::StartRoutine(RemoveAfterCast(skill))) return false;
    return true;
}

void SkillsUtils::UseOneShot(const EntityPtr& caster, const EntityPtr& target, const EntityPtr& source,
                             const std::string& skillPath, Aim aim) {
    EntityPtr clone = CreateFromRecord(skillPath, "One-shot skill use");
    if (!clone) return;
    // SkillSystem::UseSkill writes to this component when there is a caster, so a record without
    // it is turned away before use. The clone already exists by then and must be released here
    // too.
    if (!clone->Has<Brevane::SourceComponent>()) {
        Platform::Log::Error("One-shot skill use: the record \"" + skillPath + "\" holds no SourceComponent");
        EcsScheduler::RemoveEntityWithDelay(clone);
        return;
    }
    Brevane::SourceUtils::SetSourceToChild(source, clone);
    EntityPtr chosen = target;
    if (aim != Aim::Given) {
        chosen = FirstAITarget(clone, caster);
        if (!chosen && aim == Aim::AIOrGiven) chosen = target;
    }
    // Only Aim::AI insists on a target. With Given or AIOrGiven the event is sent even when chosen
    // is null, which leaves the decision to the skill's own checks.
    if (chosen || aim != Aim::AI) clone->SendEvent(Brevane::UseSkillEvent(caster, chosen));
    // A clone still casting stays until its cast ends, breaks or is abandoned: the deferred
    // removal would otherwise take it while it casts, its cost paid and its effect lost.
    if (!RemoveAfterItsCast(clone)) EcsScheduler::RemoveEntityWithDelay(clone);
}

void SkillsUtils::UseSkill(const EntityPtr& caster, const EntityPtr& target, const EntityPtr& source,
                           const std::string& skillPath) {
    UseOneShot(caster, target, source, skillPath, Aim::Given);
}

void SkillsUtils::UseSkillWithAITarget(const EntityPtr& caster, const EntityPtr& source,
                                       const std::string& skillPath) {
    // The null target is never used, since Aim::AI has no fallback.
    UseOneShot(caster, nullptr, source, skillPath, Aim::AI);
}

void SkillsUtils::UseSkillWithAITargetIfNeed(const EntityPtr& caster, const EntityPtr& target,
                                             const EntityPtr& source, const std::string& skillPath) {
    UseOneShot(caster, target, source, skillPath, Aim::AIOrGiven);
}

} // namespace OstrumEcs
