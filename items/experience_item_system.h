#pragma once
#include <optional>

#include "items/item_events.h"
#include "ecs/entity.h"
#include "ecs/system.h"
#include "meta/experience_records.h"
#include "registry/nodes/items.h"

namespace Brevane {

// Experience items are never kept: given into a group, one becomes experience of the group's
// owner and is gone. Also answers the level bar of an entity that levels by its experience.
class ExperienceItemSystem : public OstrumEcs::EcsSystem {
public:
    using ExperienceItemNode = Nodes::ExperienceItemSystem_ExperienceItemNode;
    using ExperienceLevelNode = Nodes::ExperienceItemSystem_ExperienceLevelNode;

    // After the give has put the item into the group (priority 0).
    void GiveExperience(GiveEvent& e, ExperienceItemNode& node);

    // Level L spans Stages[L] to Stages[L + 1], both read as levelled values; none for an entity
    // without a level, experience or stages.
    static std::optional<ExperienceLevelData> GetExperienceData(const OstrumEcs::EntityPtr& entity);

    static void Bind(OstrumEcs::Binder<ExperienceItemSystem>& b) {
        b.On<GiveEvent, ExperienceItemNode, &ExperienceItemSystem::GiveExperience>(10);
    }
};

} // namespace Brevane
