#include "skills/targeting/cached_or_temporary_entity.h"

#include <exception>

#include "battle/unit_kind_markers.h"
#include "config/entity_cache/entity_cache_components.h"
#include "config/entity_cache/entity_cache_system.h"
#include "ecs/ecs.h"
#include "ecs/engine/ecs_scheduler.h"
#include "platform/log.h"
#include "skills/skill_events.h"

namespace Brevane {

CachedOrTemporaryEntity::CachedOrTemporaryEntity(std::string_view configPath, Removal removal)
    : path_(configPath), entity_(OstrumEcs::EntityCacheSystem::GetFromCacheOrCreate(configPath)), removal_(removal) {}

CachedOrTemporaryEntity::~CachedOrTemporaryEntity() {
    if (!entity_ || !entity_->IsRegistered() || IsKeptByCache(entity_, path_)) return;
    try {
        if (removal_ == Removal::Later) OstrumEcs::EcsScheduler::RemoveEntityWithDelay(entity_);
        else OstrumEcs::Ecs::RemoveEntity(entity_);
    } catch (const std::exception& error) {
        Platform::Log::Error("Could not remove the entity made for one use of \"" + path_ + "\": " + error.what());
    }
}

bool CachedOrTemporaryEntity::IsKeptByCache(const OstrumEcs::EntityPtr& entity, std::string_view configPath) {
    if (!entity) return false;
    if (entity->Has<CachableEntityComponent>()) return true;
    auto storage = OstrumEcs::EntityCacheSystem::GetStorageOrCreateNew();
    if (!storage->Cache) return false;
    auto it = storage->Cache->find(std::string(configPath));
    return it != storage->Cache->end() && it->second == entity;
}

std::optional<std::vector<OstrumEcs::EntityPtr>> CachedOrTemporaryEntity::AreaTargets(
    std::string_view filtersPath, const OstrumEcs::EntityPtr& caster, std::string_view user) {
    try {
        // A filter entity the cache does not keep goes as soon as its query is answered.
        CachedOrTemporaryEntity filters(filtersPath);
        if (!filters.Get()) return std::vector<OstrumEcs::EntityPtr>{};
        GetTargetByAIEvent query(caster && caster->Has<PartyMemberComponent>(), caster);
        filters.Get()->SendEvent(query);
        return std::move(query.Results);
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string(user) + ": no area filter record \"" + std::string(filtersPath) +
                             "\": " + error.what() + "; nothing is reached");
        return std::nullopt;
    }
}

} // namespace Brevane
