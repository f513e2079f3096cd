/*
 * Answers the start of a cast by making the buff named in the caster's CastShieldComponent and
 * sending it to the target's buff group. The checks that need no buff come first, so that nothing
 * has to be undone when no shield is due. Once the buff entity exists, it is either handed on with
 * AddBuffEvent or removed again.
 */
#include "skills/kinds/cast_shield_system.h"

#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "battle/source_component.h"
#include "battle/source_utils.h"
#include "battle/unit_kind_markers.h"
#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "platform/log.h"
#include "skills/cast_components.h"
#include "skills/kinds/damage_road.h"
#include "skills/kinds/health_skill_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

void CastShieldSystem::ApplyBuff(StartCastEvent& e, SkillSystem::SkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    const auto* source = skill->Get<SourceComponent>();
    EntityPtr caster = e.Caster;
    // The event's caster wins; the skill's sources are only the fallback.
    if (!caster && source) caster = DamageRoad::FirstUnitOf(source->Sources);
    const EntityPtr target = e.Target;
    const auto* cast = skill->Get<CastComponent>();
    if (!cast || !caster || !target) return;
    const auto* shield = caster->Get<CastShieldComponent>();
    if (!shield) return;
    // Both in the party or both outside it passes; a mixed pair gets no shield.
    if (caster->Has<PartyMemberComponent>() != target->Has<PartyMemberComponent>()) return;
    // A cast of no length would give a duration the buff engine reads as "no timer", a shield for
    // the whole battle; so would one that is not a number, and an infinite one never ends.
    if (!(cast->CastDuration > 0.0f) || !std::isfinite(cast->CastDuration)) return;
    const std::string where = "Cast shield of " + DamageRoad::NameOf(caster) + " (skill " +
                              DamageRoad::NameOf(skill) + ")";
    if (shield->ShieldBuffConfig.empty()) {
        Platform::Log::Error(where + ": ShieldBuffConfig is empty");
        return;
    }
    EntityPtr buff;
    // A configuration that cannot be built costs the shield only; the exception must not escape
    // into the handling of the cast.
    try {
        buff = OstrumEcs::EcsConfigService::Current().CreateEntity(shield->ShieldBuffConfig);
    } catch (const std::exception& error) {
        Platform::Log::Error(where + ": buff \"" + shield->ShieldBuffConfig + "\" cannot be made: " + error.what());
        return;
    }
    auto* duration = buff->Get<DurationComponent>();
    const auto group = target->GetShared<BuffGroupComponent>();
    // Names the first missing part only. The duration and source are written below and the group
    // receives the buff, so all three must exist.
    const char* fault = !duration                        ? "has no DurationComponent"
                        : !buff->Has<SourceComponent>() ? "has no SourceComponent"
                        : !group                         ? "has a target without buff group"
                                                         : nullptr;
    if (fault) {
        Platform::Log::Error(where + ": buff \"" + shield->ShieldBuffConfig + "\" " + fault + "; not applied");
        // Nothing else has taken over the new entity yet, so it would stay behind in the world.
        OstrumEcs::Ecs::RemoveEntity(buff);
        return;
    }
    // Both values replace the configured ones: a cast of 2.5 s gives a full length and a current
    // duration of 2.5.
    duration->Duration = cast->CastDuration;
    duration->CurrentDuration = cast->CastDuration;
    // Set before AddBuffEvent, so that its handlers already find where the buff came from.
    SourceUtils::SetSourceToChild(source, skill, buff);
    buff->SendEvent(AddBuffEvent(group, std::nullopt));
}

} // namespace Brevane
