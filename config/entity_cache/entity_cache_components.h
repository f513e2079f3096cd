#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "ecs/entity.h"
#include "registry/component_ids.h"

namespace Brevane {

// Marks an entity that the entity cache keeps under its configuration path, so that every reader
// of that path shares it.
struct CachableEntityComponent : OstrumEcs::Component<CachableEntityComponent> {
    static constexpr int16_t TYPE_ID = 177;
};
BOOST_DESCRIBE_STRUCT(CachableEntityComponent, (), ())

// The entity cache: configuration path to the shared entity of that path. A copy holds a new map
// of the same pairs (the entities are shared, not copied); a component without a map copies as one
// without a map.
struct EntityCacheStorageComponent : OstrumEcs::Component<EntityCacheStorageComponent> {
    static constexpr int16_t TYPE_ID = 178;
    using CacheMap = std::map<std::string, OstrumEcs::EntityPtr>;

    EntityCacheStorageComponent() : Cache(CacheMap{}) {}
    explicit EntityCacheStorageComponent(CacheMap cache) : Cache(std::move(cache)) {}

    std::optional<CacheMap> Cache;
};
BOOST_DESCRIBE_STRUCT(EntityCacheStorageComponent, (), (Cache))

} // namespace Brevane
