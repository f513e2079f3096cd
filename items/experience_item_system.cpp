/*
 * Acts as a second handler of GiveEvent: the item's count travels on to the group's owner as a
 * ChangeExperienceEvent, and the item entity is then removed. The level query is separate and only
 * reads components.
 */
#include "items/experience_item_system.h"

#include <limits>
#include <string>

#include "ecs/ecs.h"
#include "items/ownership_components.h"
#include "meta/level_components.h"
#include "meta/level_events.h"
#include "meta/level_utils.h"
#include "platform/log.h"

namespace Brevane {

void ExperienceItemSystem::GiveExperience(GiveEvent& e, ExperienceItemNode& node) {
    const OstrumEcs::EntityPtr item = node.EntityPtr();
    // Copied before the event goes out, since its handlers may remove the item.
    const int64_t amount = node.Get<CountComponent>().Count;
    if (!e.GroupEntity) {
        // Kept, so that the experience is not lost.
        Platform::Log::Error("Experience item " + item->ToString() + " given without its group's owner: " +
                             std::to_string(amount) + " experience kept in the item");
        return;
    }
    e.GroupEntity->SendEvent(ChangeExperienceEvent(amount));
    // The experience handlers may have removed it already.
    if (item->IsRegistered()) OstrumEcs::Ecs::RemoveEntity(item);
}

std::optional<ExperienceLevelData> ExperienceItemSystem::GetExperienceData(const OstrumEcs::EntityPtr& entity) {
    const auto* level = entity ? entity->Get<LevelComponent>() : nullptr;
    const auto* experience = entity ? entity->Get<ExperienceComponent>() : nullptr;
    const auto* stages = entity ? entity->Get<ExperienceStagesComponent>() : nullptr;
    // A null entity leaves all three pointers null, so this test covers it too.
    if (!level || !experience || !stages) return std::nullopt;
    const int32_t l = level->Level;
    // At the largest level, adding 1 would overflow, so both bounds are read for the same level
    // and come out equal.
    const int32_t next = l == std::numeric_limits<int32_t>::max() ? l : l + 1;
    return ExperienceLevelData(LevelUtils::GetLeveledValue(stages->Stages, l),
                               LevelUtils::GetLeveledValue(stages->Stages, next), experience->Experience);
}

} // namespace Brevane
