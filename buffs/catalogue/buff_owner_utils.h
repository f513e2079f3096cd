#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "battle/number_utils.h"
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

    // The first unit of a source chain: the unit that placed a buff, or the one behind a hit.
    static OstrumEcs::EntityPtr FirstUnitIn(const std::vector<OstrumEcs::EntityPtr>& sources);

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

    // Adds delta to a field of the owner's stat component; an owner without the component is left
    // alone. Whole numbers saturate at the ends of the 32-bit range.
    template <class C, class T>
    static void AddToStat(const OstrumEcs::EntityPtr& owner, T C::*field, T delta) {
        C* stat = StatOf<C>(owner);
        if (!stat) return;
        if constexpr (std::is_same_v<T, int32_t>)
            stat->*field = AddSaturated(stat->*field, delta);
        else
            stat->*field += delta;
    }

    // The owner's component of class C for the buff's value component to add to. On the apply, an
    // owner without one receives a copy of the buff's, which already carries the buff's amount:
    // none is then answered, as nothing is left to add; on the revert such an owner is left alone.
    template <class C>
    static C* HeldOrCopyOf(const OstrumEcs::EntityPtr& owner, const C& value, bool isRevert) {
        if (!owner) return nullptr;
        if (C* held = owner->Get<C>()) return held;
        if (!isRevert) owner->AddComponent(std::static_pointer_cast<C>(value.Clone()));
        return nullptr;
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
