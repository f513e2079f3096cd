#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Marker: the unit has been placed in a battle of the current run (removed at the end of a
// campaign); the health bonus and the party armor stat count such units.
struct BattleUnitComponent : OstrumEcs::Component<BattleUnitComponent> {
    static constexpr int16_t TYPE_ID = 34;
};
BOOST_DESCRIBE_STRUCT(BattleUnitComponent, (), ())

} // namespace Brevane
