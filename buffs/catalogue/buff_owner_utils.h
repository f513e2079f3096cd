#pragma once
#include <cstdint>

#include "buffs/buff_components.h"
#include "ecs/entity.h"

namespace Brevane {

// The one way every buff kind reaches the entity its effect lands on, from the buff group the buff
// sits in. A lookup that finds nobody answers none: the kind then changes nothing, as a buff of a
// unit kind held in a skill's group is an ordinary configuration.
class BuffOwnerUtils {
public:
    // The entity that owns the group: a unit, or a skill that carries buffs.
    static OstrumEcs::EntityPtr GetGroupOwner(const BuffGroupComponent& buffGroup);
    // The first member of the group that is a unit. Buffs are never units, so on a unit's group this
    // is the unit itself, and on a skill's group there is none.
    static OstrumEcs::EntityPtr GetFirstUnit(const BuffGroupComponent& buffGroup);

    template <class Node>
    static OstrumEcs::EntityPtr GroupOwnerOf(const Node& node) {
        return GetGroupOwner(node.template Get<BuffGroupComponent>());
    }
    template <class Node>
    static OstrumEcs::EntityPtr FirstUnitOf(const Node& node) {
        return GetFirstUnit(node.template Get<BuffGroupComponent>());
    }

    // The owner's stat component of class C, or none when there is no owner or it has none.
    template <class C>
    static C* StatOf(const OstrumEcs::EntityPtr& owner) {
        return owner ? owner->Get<C>() : nullptr;
    }
};

// -value for the whole-number deltas of a revert, held at the top of the 32-bit range for the one
// value whose negation does not fit.
int32_t NegateSaturated(int32_t value);

// The delta a stat kind sends or adds: its configured value on the apply, the negation on the
// revert, so that the revert takes away exactly what the apply gave.
inline float BuffDelta(float value, bool isRevert) { return isRevert ? -value : value; }
inline int32_t BuffDelta(int32_t value, bool isRevert) { return isRevert ? NegateSaturated(value) : value; }

} // namespace Brevane
