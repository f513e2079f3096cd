#pragma once
#include <cstdint>

#include "ecs/entity.h"
#include "items/gem_components.h"
#include "items/group_components.h"

namespace Brevane {

// Counts of the gems a unit has equipped.
class IncrustationUtil {
public:
    // Over the unit's own unit group; a unit without one is logged and has none.
    static int32_t GetEquippedGemsCount(GemTypes type, const OstrumEcs::EntityPtr& unit);
    // The members of the group (its owner too) that are equipped and are gems of the type.
    static int32_t GetEquippedGemsCount(GemTypes type, const UnitGroupComponent& group);
};

} // namespace Brevane
