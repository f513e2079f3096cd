#pragma once
#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Markers that unit records carry and clones copy as new markers.

// The placeholder unit of an empty hex.
struct EmptyUnitComponent : OstrumEcs::Component<EmptyUnitComponent> {
    static constexpr int16_t TYPE_ID = 416;
};
BOOST_DESCRIBE_STRUCT(EmptyUnitComponent, (), ())

// The unit occupies a hex; a dead one that is not resurrectable is replaced by an empty unit.
struct HexUnitComponent : OstrumEcs::Component<HexUnitComponent> {
    static constexpr int16_t TYPE_ID = 420;
};
BOOST_DESCRIBE_STRUCT(HexUnitComponent, (), ())

// The unit fights on the player's side.
struct PartyMemberComponent : OstrumEcs::Component<PartyMemberComponent> {
    static constexpr int16_t TYPE_ID = 423;
};
BOOST_DESCRIBE_STRUCT(PartyMemberComponent, (), ())

// The entity outlives every battle: a unit is reset instead of deleted, a buff survives the unload.
struct PersistentComponent : OstrumEcs::Component<PersistentComponent> {
    static constexpr int16_t TYPE_ID = 424;
};
BOOST_DESCRIBE_STRUCT(PersistentComponent, (), ())

// A dead unit that keeps its hex and shows as dead until revived.
struct RessurectableComponent : OstrumEcs::Component<RessurectableComponent> {
    static constexpr int16_t TYPE_ID = 427;
};
BOOST_DESCRIBE_STRUCT(RessurectableComponent, (), ())

// The entity is a battle unit (party units, heroes, bosses, empty units; never a buff).
struct UnitComponent : OstrumEcs::Component<UnitComponent> {
    static constexpr int16_t TYPE_ID = 436;
};
BOOST_DESCRIBE_STRUCT(UnitComponent, (), ())

} // namespace Brevane
