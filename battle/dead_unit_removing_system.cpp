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
#include "skills/kinds/summon_utils.h"

namespace Brevane {
namespace {

using OstrumEcs::EntityPtr;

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
        // The replaced unit's skills and remaining buffs go with it.
        EndBattleSystem::RemoveBuffs(dead);
        EndBattleSystem::RemoveSkills(dead);
        empty->AddComponentIfAbsent(std::make_shared<BattleUnitComponent>());
        empty->AddComponentIfAbsent(std::make_shared<ActiveComponent>());
        BattleViewRequests::ShowHexEmpty(empty);
        return;
    }
    if (!BattleViewRequests::ShowHexEmpty(dead)) return;
    EndBattleSystem::RemoveBuffs(dead);
    EndBattleSystem::RemoveSkills(dead);
    SummonUtils::RemoveUnit(dead);
}

} // namespace Brevane
