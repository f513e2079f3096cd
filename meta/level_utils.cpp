#include "meta/level_utils.h"

#include <string>

#include "platform/log.h"

namespace Brevane {

int32_t LevelUtils::GetLevel(const OstrumEcs::Entity& entity) {
    const auto* level = entity.Get<LevelComponent>();
    return level ? level->Level : 0;
}

int32_t LevelUtils::GetLevel(const OstrumEcs::EntityPtr& entity) { return entity ? GetLevel(*entity) : 0; }

LevelComponent& LevelUtils::GetLevelComponentOrAddNew(const OstrumEcs::EntityPtr& entity) {
    if (auto* level = entity->Get<LevelComponent>()) return *level;
    return *entity->Add<LevelComponent>(0);
}

void LevelUtils::SetLevel(const OstrumEcs::EntityPtr& entity, int32_t level) {
    GetLevelComponentOrAddNew(entity).Level = level;
}

void LevelUtils::LogEmptyList(int32_t level) {
    Platform::Log::Error("A per-level list is empty: no value for level " + std::to_string(level));
}

} // namespace Brevane
