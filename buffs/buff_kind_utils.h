#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/entity.h"
#include "ecs/group.h"
#include "items/item_types.h"
#include "presentation/description_events.h"

namespace Brevane {

// What the buff kinds and the buff-applying skills share: finding units in groups and chains,
// source chains for what an effect creates, the slot of a buff put by the player's skill, and
// skills used once through the entity cache.
class BuffKindUtils {
public:
    // The first entity of the list that is a unit, or none.
    static OstrumEcs::EntityPtr FirstUnit(const std::vector<OstrumEcs::EntityPtr>& entities);
    // The first member of the group that is a unit, or none.
    static OstrumEcs::EntityPtr FirstUnitOfGroup(const OstrumEcs::GroupComponent& group);
    // A new chain: the entity's own sources in order, followed by the entity.
    static std::vector<OstrumEcs::EntityPtr> ChainOf(const OstrumEcs::EntityPtr& entity);
    // Replaces the entity's source chain, giving it a SourceComponent when it has none.
    static void SetSources(const OstrumEcs::EntityPtr& entity, std::vector<OstrumEcs::EntityPtr> chain);
    // (BUFF, the skill's slot number) for an equipped skill of the player's own unit, else none.
    static std::optional<Slot> BuffSlotOfSkill(const OstrumEcs::Entity& skill);
    // The first member of the group with that configuration path, or none.
    static OstrumEcs::EntityPtr FirstWithPath(const OstrumEcs::GroupComponent& group, std::string_view path);
    // A skill fetched through the entity cache for one use is done with: what the cache does not
    // keep is queued for removal, once its cast (if it has one) has ended, broken or been abandoned.
    static void ReleaseAfterUse(const OstrumEcs::EntityPtr& skill, std::string_view path);
    // The skill of the path from the entity cache, or none with an error naming `purpose`.
    static OstrumEcs::EntityPtr FetchFromCache(std::string_view path, std::string_view purpose);
    // Answers the request with one text: `translationKey` whose one parameter is the name of the
    // record at `recordPath`. No answer when that record cannot be read or has no name.
    static void AnswerWithRecordName(GetDescriptionEvent& e, const std::string& translationKey,
                                     const std::string& recordPath);
};

} // namespace Brevane
