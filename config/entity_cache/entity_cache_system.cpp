/*
 * Shares one entity per configuration path. Entities enter the map through CacheEntity when a
 * cachable node appears, while GetFromCacheOrCreate looks a path up and files nothing itself.
 * EntityCacheUtil does not use the map: it works on a slot that the calling component owns.
 */
#include "config/entity_cache/entity_cache_system.h"

#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "platform/log.h"

namespace OstrumEcs {

using Brevane::EntityCacheStorageComponent;

namespace {
EntityCacheStorageComponent::CacheMap& MapOf(EntityCacheStorageComponent& storage) {
    if (!storage.Cache) storage.Cache.emplace();
    return *storage.Cache;
}
} // namespace

std::shared_ptr<EntityCacheStorageComponent> EntityCacheSystem::GetStorageOrCreateNew() {
    if (auto node = Ecs::FirstNode<CacheNode>()) {
        if (auto storage = node->GetEntity().GetShared<EntityCacheStorageComponent>()) return storage;
    }
    EntityPtr holder = Ecs::CreateEntity("EntityCacheStorage");
    return holder->AddComponent(OstrumEcs::NewComponent<EntityCacheStorageComponent>());
}

void EntityCacheSystem::CacheEntity(NodeAddedEvent&, CachableEntityNode& node) {
    EntityPtr entity = node.EntityPtr();
    if (!entity->ConfigPath) {
        Platform::Log::Error("A cachable entity without a configuration path is not cached: " + entity->ToString());
        return;
    }
    auto storage = GetStorageOrCreateNew();
    MapOf(*storage).insert_or_assign(*entity->ConfigPath, entity);
}

EntityPtr EntityCacheSystem::GetFromCacheOrCreate(std::string_view entityConfigPath) {
    // The shared pointer is held in a local because the map reference taken from it must not
    // outlive the storage.
    auto storage = GetStorageOrCreateNew();
    auto& cache = MapOf(*storage);
    // A null or unregistered entry counts as a miss. It stays in the map until a cachable entity
    // with the same path overwrites it.
    if (auto it = cache.find(std::string(entityConfigPath)); it != cache.end() && it->second &&
                                                              it->second->IsRegistered())
        return it->second;
    return EcsConfigService::Current().CreateEntity(entityConfigPath);
}

EntityPtr EntityCacheUtil::GetNewOrCached(ICachable& cachableComponent) {
    return GetNewOrCached(cachableComponent.GetPath(), cachableComponent.Cache());
}

EntityPtr EntityCacheUtil::GetNewOrCached(std::string_view path, EntityPtr& cache) {
    // The new entity is written through the reference into the caller's slot, so the next call
    // returns it while it stays registered.
    if (!cache || !cache->IsRegistered()) cache = EcsConfigService::Current().CreateEntity(path);
    return cache;
}

} // namespace OstrumEcs
