#include "meta/experience_system.h"

#include <string>

#include "battle/number_utils.h"
#include "meta/level_components.h"
#include "meta/level_utils.h"
#include "platform/log.h"

namespace Brevane {

void ExperienceSystem::ChangeExp(ChangeExperienceEvent& e, ExperienceNode& node) {
    int64_t& experience = node.Get<ExperienceComponent>().Experience;
    experience = AddSaturated(experience, e.Delta);
}

void ExperienceSystem::ChangeExp(ChangeExperienceEvent&, AutoLevelableNode& node) {
    // The level handlers may change or remove anything of the entity: each round reads its
    // components afresh.
    const OstrumEcs::EntityPtr entity = node.EntityPtr();
    while (entity->IsRegistered()) {
        const auto* level = entity->Get<LevelComponent>();
        const auto* experience = entity->Get<ExperienceComponent>();
        const auto* stages = entity->Get<ExperienceStagesComponent>();
        if (!level || !experience || !stages || !entity->Has<AutoLevelingComponent>()) return;
        const int32_t current = level->Level;
        // The last stage is the highest level; a level at or beyond it rises no further.
        if (static_cast<int64_t>(current) + 1 >= static_cast<int64_t>(stages->Stages.size())) return;
        // Read as a levelled value: a level stored below -1 reads the first stage, so the entity
        // climbs back level by level as its experience allows.
        if (experience->Experience < LevelUtils::GetLeveledValue(stages->Stages, current + 1)) return;
        entity->SendEvent(ChangeLevelEvent(1));
        if (LevelUtils::GetLevel(entity) <= current) {
            Platform::Log::Error("Levelling up " + entity->ToString() + ": its level stayed at " +
                                 std::to_string(current) + " after a level event");
            return;
        }
    }
}

} // namespace Brevane
