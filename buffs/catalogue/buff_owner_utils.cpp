#include "buffs/catalogue/buff_owner_utils.h"

#include <limits>

#include "battle/unit_kind_markers.h"
#include "ecs/group.h"

namespace Brevane {

OstrumEcs::EntityPtr BuffOwnerUtils::GetGroupOwner(const BuffGroupComponent& buffGroup) {
    return OstrumEcs::EcsGroupController::GetGroupOwner(buffGroup);
}

OstrumEcs::EntityPtr BuffOwnerUtils::FirstUnitIn(const std::vector<OstrumEcs::EntityPtr>& sources) {
    for (const auto& source : sources)
        if (source && source->Has<UnitComponent>()) return source;
    return nullptr;
}

OstrumEcs::EntityPtr BuffOwnerUtils::GetFirstUnit(const BuffGroupComponent& buffGroup) {
    // A group without an owner holds no unit either (a unit always owns its buff group); the check
    // also keeps an unknown group from being walked.
    if (!OstrumEcs::EcsGroupController::GetGroupOwner(buffGroup)) return nullptr;
    OstrumEcs::EntityPtr unit;
    OstrumEcs::EcsGroupController::GetGrouppedEntities(buffGroup).ForEach(
        [&](uint64_t, const OstrumEcs::EntityPtr& member) {
            if (!unit && member->Has<UnitComponent>()) unit = member;
        });
    return unit;
}

int32_t NegateSaturated(int32_t value) {
    return value == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -value;
}

} // namespace Brevane
