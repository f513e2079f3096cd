#pragma once
#include <cstdint>
#include <memory>

#include "ecs/block_allocator.h"

namespace OstrumEcs {

class GroupComponent;

// Highest number of component type ids the tables can hold (the game uses 0 to 529).
inline constexpr int16_t MAX_COMPONENT_TYPES = 530;

enum class CloneKind : uint8_t {
    Copy,      // Clone copies the values
    None,      // a plain component that clones never carry
    NoneScene, // a scene object; clones never carry it
};

// Component type id of a class. The game's registry specialises this for every component type, so
// nodes can name components that are only forward-declared; other types answer their own TYPE_ID.
template <class C>
struct ComponentTypeIdOf {
    static constexpr int16_t value = C::TYPE_ID;
};

class IComponent {
public:
    virtual ~IComponent() = default;
    virtual int16_t TypeId() const = 0;
    // A copy holding the receiver's values, or none for components that clones must not carry.
    virtual std::shared_ptr<IComponent> Clone() const = 0;
    virtual CloneKind GetCloneKind() const = 0;
    virtual GroupComponent* AsGroupComponent() { return nullptr; }

private:
    friend class Entity;
    friend class GroupComponent;
    // Set by group components, so adding any other component needs no virtual call to tell.
    bool isGroup_ = false;
};

using ComponentPtr = std::shared_ptr<IComponent>;

namespace detail {
template <class Self>
constexpr int16_t CheckedComponentId() {
    static_assert(Self::TYPE_ID == ComponentTypeIdOf<Self>::value,
                  "component TYPE_ID differs from the registry table");
    return Self::TYPE_ID;
}
} // namespace detail

// Base of plain data components: Clone copies every field.
template <class Self, CloneKind Kind = CloneKind::Copy>
class Component : public IComponent {
public:
    static constexpr CloneKind CLONE_KIND = Kind;
    int16_t TypeId() const override { return detail::CheckedComponentId<Self>(); }
    CloneKind GetCloneKind() const override { return Kind; }
    std::shared_ptr<IComponent> Clone() const override {
        if constexpr (Kind == CloneKind::Copy) {
            return MakePooled<Self>(static_cast<const Self&>(*this));
        } else {
            return nullptr;
        }
    }
};

// A component that stands for an object of a loaded scene: clones never carry it.
template <class Self>
using SceneComponent = Component<Self, CloneKind::NoneScene>;

// A plain component that clones never carry (the stub, the activity and death markers ...).
template <class Self>
using NoCloneComponent = Component<Self, CloneKind::None>;

} // namespace OstrumEcs
