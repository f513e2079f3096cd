#pragma once
#include <vector>

#include "ecs/entity.h"
#include "ecs/group.h"

namespace Brevane {

// Reaches an owner's buffs without the group machinery. Keeps no state.
class BuffsUtils {
public:
    // The member set of the owner's buff group: the owner itself and its buffs, in group order.
    // It is the group's own live set; a caller that changes the group while walking takes a copy.
    // An absent owner, or one without a buff group, gives an empty set.
    static const OstrumEcs::EntitySet& GetBuffGroupEntities(const OstrumEcs::EntityPtr& buffsOwner);

    // The members of the owner's buff group that are buffs, in group order.
    static std::vector<OstrumEcs::EntityPtr> GetBuffs(const OstrumEcs::EntityPtr& owner);

    // The owner's incoming (isIncome) or outgoing affection buffs by ascending priority, equal
    // priorities in group order.
    static std::vector<OstrumEcs::EntityPtr> GetAffectionBuffs(const OstrumEcs::EntityPtr& owner, bool isIncome);
};

} // namespace Brevane
