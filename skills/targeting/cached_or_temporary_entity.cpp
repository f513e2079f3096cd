/*
 * Scope guard around one record's entity: the constructor fetches it by path, and the destructor
 * removes it unless it is null, already unregistered or held by the cache. The stored path lets
 * the destructor put that question to the cache at the end of the use.
 */
#include "skills/targeting/cached_or_temporary_entity.h"

#include <exception>

#include "config/entity_cache/entity_cache_components.h"
#include "config/entity_cache/entity_cache_system.h"
#include "ecs/ecs.h"
#include "ecs/engine/ecs_scheduler.h"
#include "platform/log.h"

namespace Brevane {

CachedOrTemporaryEntity::CachedOrTemporaryEntity(std::string_view configPath, Removal removal)
    : path_(configPath), entity_(OstrumEcs::EntityCacheSystem::GetFromCacheOrCreate(configPath)), removal_(removal) {}

CachedOrTemporaryEntity::~CachedOrTemporaryEntity() {
    if (!entity_ || !entity_->IsRegistered() || IsKeptByCache(entity_, path_)) return;
    // Destructors are noexcept by default, so an exception leaving the removal would end the
    // program; it is logged instead.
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
    // The same path filed with a different entity does not count as kept.
    return it != storage->Cache->end() && it->second == entity;
}

} // namespace Brevane
