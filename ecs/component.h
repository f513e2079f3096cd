#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>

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

namespace detail {
// Base of the general ComponentTypeIdOf only: the registry's own entries do not derive from it.
struct UnlistedComponentId {};
} // namespace detail

// Component type id of a class. The game's registry specialises this for every component type, so
// nodes can name components that are only forward-declared; other types answer their own TYPE_ID.
template <class C>
struct ComponentTypeIdOf : detail::UnlistedComponentId {
    static constexpr int16_t value = C::TYPE_ID;
};

// Whether the registry's table lists the component type. A listed component's heavy members (its
// pooled making, its copy for Clone, its record reader) are instantiated once for the whole game,
// in the component units generated from registry/component_kit_part.cpp.in; every other file only
// calls them. Under the sanitizers each instantiation leaves its own check records in the
// executable, so a copy per including file cost more than everything else the file held.
// Components outside the table (the tests' own) instantiate them where they are used, as any
// template.
template <class C>
inline constexpr bool IsListedComponent = !std::is_base_of_v<detail::UnlistedComponentId, ComponentTypeIdOf<C>>;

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

// A pooled new listed component and a pooled copy of one; defined in the component units only.
template <class C>
std::shared_ptr<C> NewListedComponent();
template <class C>
std::shared_ptr<IComponent> CopyListedComponent(const C& component);

// A pooled copy of a component: a listed one through its single instantiation.
template <class C>
std::shared_ptr<IComponent> CopyComponent(const C& component) {
    if constexpr (IsListedComponent<C>) {
        return CopyListedComponent<C>(component);
    } else {
        return MakePooled<C>(component);
    }
}
} // namespace detail

// A new component from the pool; a listed one through its single instantiation, so a file that
// makes one does not instantiate the shared pointer's machinery for its type again.
template <class C>
std::shared_ptr<C> NewComponent() {
    if constexpr (IsListedComponent<C>) {
        return detail::NewListedComponent<C>();
    } else {
        return MakePooled<C>();
    }
}

// Base of plain data components: Clone copies every field.
template <class Self, CloneKind Kind = CloneKind::Copy>
class Component : public IComponent {
public:
    static constexpr CloneKind CLONE_KIND = Kind;
    int16_t TypeId() const override { return detail::CheckedComponentId<Self>(); }
    CloneKind GetCloneKind() const override { return Kind; }
    std::shared_ptr<IComponent> Clone() const override {
        if constexpr (Kind == CloneKind::Copy) {
            return detail::CopyComponent<Self>(static_cast<const Self&>(*this));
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
