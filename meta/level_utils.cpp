/*
 * Reads and writes the level an entity keeps in its LevelComponent and looks up per-level lists at
 * that level. The two reporting methods fetch their components first, log and answer zeros when
 * one is missing, and otherwise go through GetLeveledValue, which clamps the level into the list.
 */
#include "meta/level_utils.h"

#include <limits>
#include <string>

#include "battle/number_utils.h"
#include "items/economy_components.h"
#include "platform/log.h"

namespace Brevane {

int32_t LevelUtils::GetLevel(const OstrumEcs::Entity& entity) {
    const auto* level = entity.Get<LevelComponent>();
    return level ? level->Level : 0;
}

int32_t LevelUtils::GetLevel(const OstrumEcs::EntityPtr& entity) { return entity ? GetLevel(*entity) : 0; }

// The entity must not be null: unlike GetLevel, this dereferences it unchecked, and SetLevel
// inherits that precondition.
LevelComponent& LevelUtils::GetLevelComponentOrAddNew(const OstrumEcs::EntityPtr& entity) {
    if (auto* level = entity->Get<LevelComponent>()) return *level;
    return *entity->Add<LevelComponent>(0);
}

void LevelUtils::SetLevel(const OstrumEcs::EntityPtr& entity, int32_t level) {
    GetLevelComponentOrAddNew(entity).Level = level;
}

namespace {

std::string NameOf(const OstrumEcs::EntityPtr& entity) { return entity ? entity->ToString() : "no entity"; }

} // namespace

int64_t LevelUtils::GetDisintegrationExp(const OstrumEcs::EntityPtr& entity) {
    const auto* level = entity ? entity->Get<LevelComponent>() : nullptr;
    const auto* yield = entity ? entity->Get<DisintegrationExperienceComponent>() : nullptr;
    if (!level || !yield) {
        Platform::Log::Error("No disintegration experience for " + NameOf(entity) +
                             ": it needs a level and a disintegration record");
        return 0;
    }
    // With ExperiencePerLevel {10, 20, 30}, level 5 is clamped to index 2 and yields 30.
    return GetLeveledValue(yield->ExperiencePerLevel, level->Level);
}

ExperienceProgress LevelUtils::GetExperienceProgress(const OstrumEcs::EntityPtr& entity) {
    const auto* level = entity ? entity->Get<LevelComponent>() : nullptr;
    const auto* experience = entity ? entity->Get<ExperienceComponent>() : nullptr;
    const auto* stages = entity ? entity->Get<ExperienceStagesComponent>() : nullptr;
    if (!level || !experience || !stages) {
        Platform::Log::Error("No experience progress for " + NameOf(entity) +
                             ": it needs a level, experience and stages");
        return {};
    }
    const int32_t l = level->Level;
    // The lowest level reads the first stage for its start as every level below 0 does.
    const int32_t previous = l > std::numeric_limits<int32_t>::min() ? l - 1 : l;
    const int64_t start = GetLeveledValue(stages->Stages, previous);
    const int64_t end = GetLeveledValue(stages->Stages, l);
    // With Stages {0, 100, 250}, level 2 and 180 experience, the start is 100 and the end 250, so
    // the answer is 80 of 150. At level 0 or below, and past the last stage, both reads hit the
    // same entry and the span is 0.
    return {SubtractSaturated(experience->Experience, start), SubtractSaturated(end, start)};
}

void LevelUtils::LogEmptyList(int32_t level) {
    Platform::Log::Error("A per-level list is empty: no value for level " + std::to_string(level));
}

} // namespace Brevane
