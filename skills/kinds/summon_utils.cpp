/*
 * Swaps the unit on a battlefield hex for a newly created one. The target serves to find the
 * coordinate and is then retired through RemoveUnit, while its grid cell is overwritten with the
 * new unit. The lookups and the creation come before the target is touched, so a null result means
 * that it still stands.
 */
#include "skills/kinds/summon_utils.h"

#include <exception>
#include <utility>

#include "battle/battle_field_util.h"
#include "battle/source_component.h"
#include "battle/unit_state_markers.h"
#include "battle/vitals_events.h"
#include "config/service/ecs_config_service.h"
#include "ecs/engine/ecs_scheduler.h"
#include "platform/log.h"
#include "presentation/ui_group_components.h"

namespace Brevane {

BattleFieldComponent* SummonUtils::GetBattleField() { return BattleFieldUtil::GetBattleField(); }

void SummonUtils::RemoveUnit(const OstrumEcs::EntityPtr& unit) {
    if (!unit) return;
    // The entity outlasts this call, so these two components are taken off now instead of going
    // with it.
    unit->RemoveIfPresent<ActiveComponent>();
    unit->RemoveIfPresent<UIGroupComponent>();
    OstrumEcs::EcsScheduler::RemoveEntityWithDelay(unit);
}

OstrumEcs::EntityPtr SummonUtils::SummonUnitOnField(const OstrumEcs::EntityPtr& target,
                                                    std::optional<std::vector<OstrumEcs::EntityPtr>> sources,
                                                    const std::string& unitConfigPath) {
    BattleFieldComponent* field = GetBattleField();
    if (!field || !field->Units || !target) return nullptr;
    const auto coord = field->Units->GetCoord(target);
    if (!coord) return nullptr;

    // The new unit is made before the old one leaves, so a broken record leaves the hex as it was.
    OstrumEcs::EntityPtr unit;
    try {
        unit = OstrumEcs::EcsConfigService::Current().CreateEntity(unitConfigPath);
    } catch (const std::exception& e) {
        Platform::Log::Error("No unit could be made from \"" + unitConfigPath + "\": " + e.what());
        return nullptr;
    }
    RemoveUnit(target);
    // The new unit's handlers may have touched the battlefield; look it up again.
    field = GetBattleField();
    // Without a usable grid the unit is returned unplaced, with no sources written and no health
    // event scheduled.
    if (!field || !field->Units || !field->Units->IsCoordCorrect(*coord)) return unit;
    field->Units->Set(coord->x, coord->y, unit);
    if (sources) {
        if (auto* source = unit->Get<SourceComponent>()) source->Sources = std::move(*sources);
    }
    // The action runs after this function has returned, so the lambda keeps its own copy of the
    // pointer.
    OstrumEcs::EcsScheduler::DoActionAfterGameDelay(0.0f, [unit] {
        unit->SendEvent(HealthChangeEvent(EntityList{}, 0.0f, 0.0f, false, false));
    });
    return unit;
}

} // namespace Brevane
