#pragma once
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace OstrumEcs {

class Entity;

// Reference counts of one entity, in the same block as the object, ahead of it. The weak count
// holds one more while any strong reference lives, so the block outlasts the object for as long
// as a weak reference may still ask whether it lives.
//
// Entities are shared the way std::shared_ptr shares objects, with the same rules: the registry
// holds one reference, components, events, routines and caches may hold more, and the last one
// destroys the entity. The counts are the runtime's own because every entity made and removed
// pays for them; plain counters suffice, as the runtime is used from the main thread only.
struct EntityCounts {
    uint32_t strong = 1;
    uint32_t weak = 1;
};

namespace detail {
// The last strong reference: destroys the entity, and frees the block when no weak one is left.
void DestroyEntity(Entity* entity, EntityCounts* counts) noexcept;
// The last weak reference of an entity already destroyed.
void FreeEntityBlock(EntityCounts* counts) noexcept;
} // namespace detail

class EntityWeak;
class EntityPtr;
EntityPtr MakeEntity();

// A shared reference to an entity.
class EntityPtr {
public:
    using element_type = Entity;

    constexpr EntityPtr() noexcept = default;
    constexpr EntityPtr(std::nullptr_t) noexcept {}
    EntityPtr(const EntityPtr& other) noexcept : p_(other.p_), c_(other.c_) {
        if (c_) ++c_->strong;
    }
    EntityPtr(EntityPtr&& other) noexcept
        : p_(std::exchange(other.p_, nullptr)), c_(std::exchange(other.c_, nullptr)) {}
    ~EntityPtr() { Drop(); }

    EntityPtr& operator=(const EntityPtr& other) noexcept {
        EntityPtr(other).swap(*this);
        return *this;
    }
    EntityPtr& operator=(EntityPtr&& other) noexcept {
        EntityPtr(std::move(other)).swap(*this);
        return *this;
    }
    EntityPtr& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }

    void reset() noexcept { EntityPtr().swap(*this); }
    void swap(EntityPtr& other) noexcept {
        std::swap(p_, other.p_);
        std::swap(c_, other.c_);
    }

    Entity* get() const noexcept { return p_; }
    Entity& operator*() const noexcept { return *p_; }
    Entity* operator->() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    long use_count() const noexcept { return c_ ? static_cast<long>(c_->strong) : 0; }

    friend bool operator==(const EntityPtr& a, const EntityPtr& b) noexcept { return a.p_ == b.p_; }
    friend bool operator==(const EntityPtr& a, std::nullptr_t) noexcept { return a.p_ == nullptr; }
    friend std::strong_ordering operator<=>(const EntityPtr& a, const EntityPtr& b) noexcept {
        return std::compare_three_way{}(a.p_, b.p_);
    }

private:
    friend class Entity;
    friend class EntityWeak;
    friend EntityPtr MakeEntity();
    // Adopts a strong reference already counted.
    EntityPtr(Entity* entity, EntityCounts* counts) noexcept : p_(entity), c_(counts) {}

    void Drop() noexcept {
        if (c_ && --c_->strong == 0) detail::DestroyEntity(p_, c_);
    }

    Entity* p_ = nullptr;
    EntityCounts* c_ = nullptr;
};

// A reference that does not keep the entity alive; lock() answers it while it lives.
class EntityWeak {
public:
    constexpr EntityWeak() noexcept = default;
    EntityWeak(const EntityPtr& entity) noexcept : p_(entity.p_), c_(entity.c_) {
        if (c_) ++c_->weak;
    }
    EntityWeak(const EntityWeak& other) noexcept : p_(other.p_), c_(other.c_) {
        if (c_) ++c_->weak;
    }
    EntityWeak(EntityWeak&& other) noexcept
        : p_(std::exchange(other.p_, nullptr)), c_(std::exchange(other.c_, nullptr)) {}
    ~EntityWeak() { Drop(); }

    EntityWeak& operator=(const EntityWeak& other) noexcept {
        EntityWeak(other).swap(*this);
        return *this;
    }
    EntityWeak& operator=(EntityWeak&& other) noexcept {
        EntityWeak(std::move(other)).swap(*this);
        return *this;
    }

    void reset() noexcept { EntityWeak().swap(*this); }
    void swap(EntityWeak& other) noexcept {
        std::swap(p_, other.p_);
        std::swap(c_, other.c_);
    }

    bool expired() const noexcept { return !c_ || c_->strong == 0; }
    EntityPtr lock() const noexcept {
        if (expired()) return nullptr;
        ++c_->strong;
        return EntityPtr(p_, c_);
    }

private:
    void Drop() noexcept {
        if (c_ && --c_->weak == 0) detail::FreeEntityBlock(c_);
    }

    Entity* p_ = nullptr;
    EntityCounts* c_ = nullptr;
};

} // namespace OstrumEcs

template <>
struct std::hash<OstrumEcs::EntityPtr> {
    std::size_t operator()(const OstrumEcs::EntityPtr& entity) const noexcept {
        return std::hash<const OstrumEcs::Entity*>{}(entity.get());
    }
};
