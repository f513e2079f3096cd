#include "battle/dead_unit_removing_system.h"

#include "battle/battle_field_util.h"
#include "battle/battle_unit_component.h"
#include "battle/battlefield_components.h"
#include "battle/end_battle_system.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "ecs/ecs.h"
#include "ecs/engine/ecs_scheduler.h"
#include "ecs/group.h"
#include "platform/log.h"
#include "presentation/battle_view_requests.h"
#include "skills/cast_components.h"
#include "skills/cooldown_system.h"
#include "skills/kinds/summon_utils.h"
#include "skills/skill_events.h"
#include "skills/skills_utils.h"

namespace Brevane {
namespace {

using OstrumEcs::EntityPtr;

// Breaks the dead unit's casts and stops its skills' cooldown routines before the skills go. A
// removed skill runs no handler: the dead-caster break of the cast system (whose node comes after
// this one) and a cooldown's end would not reach it, and their routines would run on until the
// unload.
void StopSkillRoutines(const EntityPtr& dead) {
    const std::shared_ptr<CastingCasterComponent> marker = dead->GetShared<CastingCasterComponent>();
    for (const EntityPtr& skill : OstrumEcs::SkillsUtils::GetSkills(dead)) {
        if (skill == dead || !skill->IsRegistered()) continue;
        if (skill->Has<CastingComponent>()) {
            const EntityPtr target = marker && marker->CastingEntity == skill ? marker->CastTarget : nullptr;
            skill->SendEvent(BreakCastEvent(dead, target));
        }
        CooldownSystem::StopCooldownRoutine(skill);
    }
}

bool IsBattleEnded() {
    const auto field = BattleFieldUtil::GetBattleFieldEntity();
    return field && field->Has<BattleEndedComponent>();
}

} // namespace

void DeadUnitRemovingSystem::ReplaceUnitWithEmpty(OstrumEcs::NodeAddedEvent&, RemovableDeadUnitNode& node) {
    const EntityPtr dead = node.EntityPtr();
    // A persistent unit (the hero) outlives every battle: it is never deleted here, even when its
    // record lacks the resurrectable marker.
    if (dead->Has<PersistentComponent>()) {
        Platform::Log::Error("A persistent unit died without RessurectableComponent: it stays dead on its hex");
        return;
    }
    if (!IsBattleEnded()) {
        if (!BattleFieldUtil::GetBattleField()) {
            Platform::Log::Error("A unit died with no battlefield: it is not replaced");
            return;
        }
        const EntityPtr empty = SummonUtils::SummonUnitOnField(dead, std::vector<EntityPtr>{}, EMPTY_UNIT_PATH);
        if (!empty) return;
        // The replaced unit's skills and remaining buffs go with it, its casts broken first.
        StopSkillRoutines(dead);
        EndBattleSystem::RemoveBuffs(dead);
        EndBattleSystem::RemoveSkills(dead);
        empty->AddComponentIfAbsent(OstrumEcs::NewComponent<BattleUnitComponent>());
        empty->AddComponentIfAbsent(OstrumEcs::NewComponent<ActiveComponent>());
        BattleViewRequests::ShowHexEmpty(empty);
        return;
    }
    if (!BattleViewRequests::ShowHexEmpty(dead)) return;
    StopSkillRoutines(dead);
    EndBattleSystem::RemoveBuffs(dead);
    EndBattleSystem::RemoveSkills(dead);
    SummonUtils::RemoveUnit(dead);
}

} // namespace Brevane
