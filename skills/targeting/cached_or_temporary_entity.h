#pragma once
#include <string>
#include <string_view>

#include "ecs/entity.h"

namespace Brevane {

// The entity of a record, fetched through the entity cache for one use. What the cache did not
// keep (a record not marked cachable) is removed when the use is done, so a query asked every
// frame leaves no entity behind.
class CachedOrTemporaryEntity {
public:
    // When an entity the cache did not keep goes: at once, or through the deferred removal on a
    // later frame (a skill that has just acted may still be read by what it started).
    enum class Removal { Now, Later };

    // Fails as EntityCacheSystem::GetFromCacheOrCreate does for a path without a record.
    explicit CachedOrTemporaryEntity(std::string_view configPath, Removal removal = Removal::Now);
    ~CachedOrTemporaryEntity();
    CachedOrTemporaryEntity(const CachedOrTemporaryEntity&) = delete;
    CachedOrTemporaryEntity& operator=(const CachedOrTemporaryEntity&) = delete;

    const OstrumEcs::EntityPtr& Get() const { return entity_; }

    // Whether the entity cache holds this entity for the path: a cachable one always, another
    // one only while the cache files everything it makes.
    static bool IsKeptByCache(const OstrumEcs::EntityPtr& entity, std::string_view configPath);

private:
    std::string path_;
    OstrumEcs::EntityPtr entity_;
    Removal removal_;
};

} // namespace Brevane
