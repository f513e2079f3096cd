#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "ecs/entity.h"
#include "meta/experience_records.h"
#include "meta/level_components.h"

namespace Brevane {

// The level operations: one integer level per entity in its LevelComponent, and per-level lists
// read at a level.
class LevelUtils {
public:
    // The entry at clamp(level, 0, count - 1). An empty list has no entry: it is logged and a
    // default value is answered.
    template <class T>
    static T GetLeveledValue(const std::vector<T>& values, int32_t level) {
        if (values.empty()) {
            LogEmptyList(level);
            return T{};
        }
        const int64_t last = static_cast<int64_t>(values.size()) - 1;
        const int64_t index = level < 0 ? 0 : (level > last ? last : level);
        return values[static_cast<std::size_t>(index)];
    }
    // The entity's level, 0 without a LevelComponent (or without an entity).
    static int32_t GetLevel(const OstrumEcs::EntityPtr& entity);
    static int32_t GetLevel(const OstrumEcs::Entity& entity);
    static LevelComponent& GetLevelComponentOrAddNew(const OstrumEcs::EntityPtr& entity);
    // Sets the level silently: no level-change reaction runs.
    static void SetLevel(const OstrumEcs::EntityPtr& entity, int32_t level);

    // The experience that disintegrating the item yields at its level. An entity without a level
    // or a disintegration record is logged and yields 0.
    static int64_t GetDisintegrationExp(const OstrumEcs::EntityPtr& entity);
    // Where an equipment slot stands within its level L, which spans Stages[L - 1] to Stages[L]
    // (both read as levelled values). An entity without a level, experience or stages is logged
    // and stands at 0 of 0.
    static ExperienceProgress GetExperienceProgress(const OstrumEcs::EntityPtr& entity);

private:
    static void LogEmptyList(int32_t level);
};

} // namespace Brevane
