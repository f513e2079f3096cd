#include "skills/cast_system.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>

#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "ecs/ecs.h"
#include "ecs/engine/ecs_scheduler.h"
#include "platform/log.h"
#include "platform/routine.h"
#include "platform/time.h"
#include "skills/cast_components.h"
#include "skills/kinds/summon_skill_components.h"
#include "skills/kinds/summon_skill_system.h"
#include "skills/skill_components.h"
#include "skills/skills_utils.h"
#include "skills/targeting/cached_or_temporary_entity.h"
#include "skills/unit_skill_components.h"

namespace Brevane {

namespace {

CastingControllerComponent* Controller() {
    auto node = OstrumEcs::Ecs::FirstNode<CastSystem::CastingControllerNode>();
    return node ? &node->Get<CastingControllerComponent>() : nullptr;
}

// The shortest a cast with a speed factor can take, in seconds of unstunned game time.
constexpr float MIN_CAST_SECONDS = 0.15f;

// The speed and stun components are the caster's at the start, read every frame; a component the
// caster gets later is not seen.
Platform::Routine CastRoutine(OstrumEcs::EntityPtr skill, OstrumEcs::EntityPtr caster, OstrumEcs::EntityPtr target,
                              std::shared_ptr<CastingComponent> casting,
                              std::shared_ptr<CastingCasterComponent> marker,
                              std::shared_ptr<CastSpeedComponent> speed, std::shared_ptr<StunComponent> stun,
                              float duration) {
    casting->TimeLeft = duration;
    marker->TimeLeft = duration;
    if (duration <= 0.0f) {
        co_await Platform::NextFrame{};
    } else {
        const float floor = MIN_CAST_SECONDS / duration;
        bool isFactorReported = false;
        for (;;) {
            co_await Platform::NextFrame{};
            const bool frozen = Platform::Time::TimeScale() == 0.0f || (stun && !stun->Sources.Empty());
            if (!frozen) {
                float factor = speed ? std::max(speed->CastDurationFactor, floor) : 1.0f;
                if (!std::isfinite(factor)) {
                    // A factor gone bad during the cast would hold it for ever: it counts as none.
                    if (!isFactorReported)
                        Platform::Log::Error("The cast of " + skill->ToString() + " met a cast-speed factor of " +
                                             std::to_string(speed->CastDurationFactor) + ": it runs at plain speed");
                    isFactorReported = true;
                    factor = 1.0f;
                }
                const float step = Platform::Time::DeltaTime() / factor;
                casting->TimeLeft -= step;
                marker->TimeLeft -= step;
            }
            if (casting->TimeLeft <= 0.0f) break;
        }
    }
    // A caster that has left the battle abandons the cast: nothing is applied, and the battle's
    // reset clears what is left.
    if (caster && !caster->Has<ActiveComponent>()) co_return;
    skill->SendEvent(EndCastEvent(caster, target));
    if (caster) caster->SendEvent(EndCastEvent(caster, target));
}

// Removes the skill's cast and its routine.
void RemoveCast(const OstrumEcs::EntityPtr& skill) {
    skill->Remove<CastingComponent>();
    if (CastingControllerComponent* controller = Controller()) controller->CastProcesses.Stop(controller->Host, skill);
}

} // namespace

bool CastSystem::IsCastRunning(const OstrumEcs::EntityPtr& skill) {
    CastingControllerComponent* controller = Controller();
    return controller && controller->CastProcesses.IsRunning(skill);
}

void CastSystem::StartCast(StartCastEvent& e, CastableNode& node) {
    OstrumEcs::EntityPtr skill = node.EntityPtr();
    CastingControllerComponent* controller = Controller();
    if (!controller) {
        Platform::Log::Error("No cast controller in the battle scene: " + skill->ToString() + " is not cast");
        return;
    }
    if (skill->Has<CastingComponent>()) {
        // One cast per skill; the target check refuses such a use before it is paid.
        Platform::Log::Error(skill->ToString() + " is cast already: the second cast does not start");
        return;
    }
    const float duration = node.Get<CastComponent>().CastDuration;
    std::shared_ptr<CastSpeedComponent> speed;
    std::shared_ptr<StunComponent> stun;
    if (e.Caster) {
        speed = e.Caster->GetShared<CastSpeedComponent>();
        stun = e.Caster->GetShared<StunComponent>();
    }
    // A length that is not a number or is infinite would never run out: the caster would be
    // casting for ever, so the cast does not start.
    const float factor = speed ? speed->CastDurationFactor : 1.0f;
    if (!std::isfinite(duration) || !std::isfinite(factor) || !std::isfinite(duration * factor)) {
        Platform::Log::Error(skill->ToString() + " would cast for " + std::to_string(duration) +
                             " s at a cast-speed factor of " + std::to_string(factor) + ": the cast does not start");
        // Nothing after this handler (the summon's hex block, the cast effect and bar) sees a start.
        e.IsCanceled = true;
        return;
    }
    auto casting = OstrumEcs::NewComponent<CastingComponent>();
    auto marker = OstrumEcs::NewComponent<CastingCasterComponent>();
    marker->CastTarget = e.Target;
    marker->CastingEntity = skill;
    marker->Time = duration;
    controller->CastProcesses.Start(controller->Host, skill,
                                    CastRoutine(skill, e.Caster, e.Target, casting, marker, speed, stun, duration));
    skill->AddComponent(casting);
    if (e.Caster) {
        // A multi-caster's second cast keeps its marker detached; only the routine updates it.
        e.Caster->AddComponentIfAbsent(marker);
        e.Caster->SendEvent(e);
    }
}

void CastSystem::StartCast(StartCastEvent& e, CastTargetDefinitionNode& node) {
    const std::string& path = node.Get<CustomAoeComponent>().TargetFiltersPath;
    // A filter the cache did not keep was made for this query alone and goes once it has answered.
    std::optional<CachedOrTemporaryEntity> filter;
    try {
        filter.emplace(path);
    } catch (const std::exception& error) {
        Platform::Log::Error("Area targets of " + node.GetEntity().ToString() + ": no filter record \"" + path +
                             "\": " + error.what());
        return;
    }
    if (!filter->Get()) return;
    GetTargetByAIEvent query(e.Caster && e.Caster->Has<PartyMemberComponent>(), e.Caster);
    filter->Get()->SendEvent(query);
    node.Get<CastTargetDefinitionComponent>().Targets = std::move(query.Results);
}

void CastSystem::EndCast(EndCastEvent&, CastingNode& node) { RemoveCast(node.EntityPtr()); }

void CastSystem::BreakCast(BreakCastEvent& e, CastingNode& node) {
    const OstrumEcs::EntityPtr skill = node.EntityPtr();
    RemoveCast(skill);
    // A broken cast has no end of cast, which is what frees a summon's hex otherwise.
    if (skill->Has<SummonSkillComponent>()) SummonSkillSystem::UnblockHex(e.Target);
}

void CastSystem::EndCast(EndCastEvent&, CastingCasterNode& node) { node.GetEntity().Remove<CastingCasterComponent>(); }

void CastSystem::EndCast(OstrumEcs::NodeAddedEvent&, DeadCasterNode& node) {
    OstrumEcs::EntityPtr caster = node.EntityPtr();
    const CastingCasterComponent& marker = node.Get<CastingCasterComponent>();
    OstrumEcs::EntityPtr target = marker.CastTarget;
    OstrumEcs::EntityPtr skill = marker.CastingEntity;
    caster->SendEvent(BreakCastEvent(caster, target));
    if (skill) skill->SendEvent(BreakCastEvent(caster, target));
    // The skill may have gone with its dying caster before the break reached it.
    SummonSkillSystem::UnblockHexOfBrokenCast(skill, target);
}

} // namespace Brevane
