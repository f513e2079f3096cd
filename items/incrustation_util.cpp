/*
 * Counts a unit's equipped gems of one type by walking its unit group: the entity overload only
 * finds that group and passes it on, so the group overload does all the counting.
 */
#include "items/incrustation_util.h"

#include <string>

#include "ecs/group.h"
#include "items/equipment_components.h"
#include "platform/log.h"

namespace Brevane {

int32_t IncrustationUtil::GetEquippedGemsCount(GemTypes type, const OstrumEcs::EntityPtr& unit) {
    const UnitGroupComponent* group = unit ? unit->Get<UnitGroupComponent>() : nullptr;
    if (!group) {
        Platform::Log::Error("Counting equipped gems of " + (unit ? unit->ToString() : std::string("no unit")) +
                             ": it has no unit group");
        return 0;
    }
    return GetEquippedGemsCount(type, *group);
}

int32_t IncrustationUtil::GetEquippedGemsCount(GemTypes type, const UnitGroupComponent& group) {
    int32_t count = 0;
    for (const OstrumEcs::EntityPtr& member : OstrumEcs::EcsGroupController::MembersOf(group)) {
        const GemTypeComponent* gem = member->Get<GemTypeComponent>();
        // A member must pass all three tests: a gem that is carried but not equipped, or equipped
        // but of another type, adds nothing.
        if (gem && gem->GemType == type && member->Has<EquippedComponent>()) ++count;
    }
    return count;
}

} // namespace Brevane
