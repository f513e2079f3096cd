#pragma once
// The entity cache: per configuration path, one shared entity for records that mark themselves
// cachable (CachableEntityComponent), kept by the "EntityCacheStorage" entity.
//
//     auto source = OstrumEcs::EntityCacheSystem::GetFromCacheOrCreate("skills/set-health-skill");
//     auto aux = OstrumEcs::EntityCacheUtil::GetNewOrCached(component); // an ICachable component
#include <memory>
#include <string>
#include <string_view>

#include "config/entity_cache/entity_cache_components.h"
#include "ecs/entity.h"
#include "ecs/event.h"
#include "registry/nodes/ecs.h"
#include "ecs/system.h"

namespace OstrumEcs {

class EntityCacheSystem : public EcsSystem {
public:
    using CacheNode = Brevane::Nodes::EntityCacheSystem_CacheNode;
    using CachableEntityNode = Brevane::Nodes::EntityCacheSystem_CachableEntityNode;

    // Files a cachable entity under its configuration path as soon as it holds the marker (while
    // it is being cloned), replacing whatever was filed there.
    void CacheEntity(NodeAddedEvent& event, CachableEntityNode& node);

    static void Bind(Binder<EntityCacheSystem>& b) { b.On<&EntityCacheSystem::CacheEntity>(0); }

    // The storage of the first entity holding CacheNode; made on first use on a new entity named
    // "EntityCacheStorage".
    static std::shared_ptr<Brevane::EntityCacheStorageComponent> GetStorageOrCreateNew();

    // The entity filed under the path, else a new one from the configuration service. The answer
    // is always registered: an entity filed there that was removed since is replaced. A new entity
    // is filed only through CacheEntity, that is when its record holds the marker; any other record
    // gives a new entity on every call (per-use state such as casts and cooldowns), which the
    // caller removes once it is used.
    static EntityPtr GetFromCacheOrCreate(std::string_view entityConfigPath);
};

// A component that owns a lazily created entity (AutoAttackComponent, ConditionLinkComponent).
class ICachable {
public:
    virtual ~ICachable() = default;
    // The configuration path of the entity to create.
    virtual std::string GetPath() const = 0;
    // The entity, none until created.
    virtual EntityPtr& Cache() = 0;
};

class EntityCacheUtil {
public:
    // The component's entity, created from its path the first time; an entity removed since is
    // made again, never handed out dead.
    static EntityPtr GetNewOrCached(ICachable& cachableComponent);
    // The same for a component that keeps its path and entity in fields of its own.
    static EntityPtr GetNewOrCached(std::string_view path, EntityPtr& cache);
};

} // namespace OstrumEcs
