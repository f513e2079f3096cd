#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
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

    // Makes a buff from its record, gives it the source chain and asks for it to be applied to
    // the target (into buff slot slotNumber when one is given). A record that cannot be read, or
    // that holds no SourceComponent, is refused with an error and leaves nothing behind.
    static void ApplyBuff(const OstrumEcs::EntityPtr& target, std::string_view configPath,
                          std::vector<OstrumEcs::EntityPtr> sources, std::optional<int32_t> slotNumber = std::nullopt);

    // Ends the first of the owner's buffs made from that record (group order), not as a removal.
    static void EndBuff(const OstrumEcs::EntityPtr& owner, std::string_view buffConfigPath, bool isEndedByDuration);
};

} // namespace Brevane
