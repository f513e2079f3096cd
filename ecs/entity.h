#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "ecs/block_allocator.h"
#include "ecs/component.h"
#include "ecs/entity_ptr.h"
#include "ecs/errors.h"
#include "ecs/event.h"
#include "ecs/node.h"
#include "ecs/ordered_map.h"

namespace OstrumEcs {

// Node slots of one entity, indexed by node type id; lent from the registry's pool.
using NodeArray = std::vector<NodePtr>;
// The entity's built nodes by node type id. Their objects are owned by the in-build array, so this
// one holds plain pointers: a dispatch walks it without touching reference counts.
using BuiltNodeArray = std::vector<Node*>;
// Both node arrays of an entity in one object, so an entity takes and returns them in one step,
// with the ids of the node types started in them: removal clears only the slots that were used.
// The list keeps its room when the arrays go back to the pool.
struct NodeArrays {
    NodeArray inBuild;
    BuiltNodeArray built;
    std::vector<int16_t> started;
};

// Deleted out of line: an entity's destructor, run for every entity, then stays short on its
// common path, where neither is held.
struct NodeArraysDelete {
    void operator()(NodeArrays* arrays) const noexcept;
};
using NodeArraysPtr = std::unique_ptr<NodeArrays, NodeArraysDelete>;

// Entities linked to another for one event type, in link order. A link holds the linked entity:
// it stays alive, and passes events on, until it is unlinked.
using LinkSet = OrderedMap<uint64_t, EntityPtr>;
// Link sets by event type id.
using LinkMap = std::unordered_map<int16_t, LinkSet>;
struct LinkMapDelete {
    void operator()(LinkMap* links) const noexcept;
};

// The components of one entity in insertion order, with the place of each type among them. Taken
// from a pool on the entity's first component and given back, empty and with its room kept, when
// the last one goes: entities made and removed by the thousand then allocate nothing for them.
struct ComponentTable {
    struct Slot {
        int16_t id;
        ComponentPtr component;
    };
    std::vector<Slot> slots;
    // Position + 1 in slots of each component type id, 0 when absent: lookups by dense id.
    std::array<uint8_t, MAX_COMPONENT_TYPES> positions{};
};

namespace detail {
// The table of every entity without components. It is never destroyed, so entities freed at exit
// may still read it.
union EmptyComponentTable {
    ComponentTable table;
    constexpr EmptyComponentTable() : table() {}
    ~EmptyComponentTable() {}
};
inline constinit EmptyComponentTable NO_COMPONENT_TABLE{};
} // namespace detail

EntityPtr MakeEntity();

// A game object: identity, name, configuration path and at most one component per type. Made by
// MakeEntity (unregistered) or by the registry, and held through EntityPtr.
class Entity {
    struct Key {};

public:
    explicit Entity(Key) noexcept { ++liveObjects_; }
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    ~Entity() {
        --liveObjects_;
        if (table_ != NO_COMPONENTS) ReleaseComponents();
    }

    // Entity objects alive in the process, registered or not (shows what links keep alive).
    static std::size_t LiveObjects() { return liveObjects_; }

    bool IsRegistered() const { return isRegistered_; }
    uint64_t Id() const { return id_; }

    // Another reference to this entity, which must be alive (not in its destructor).
    EntityPtr shared_from_this() {
        if (counts_->strong == 0) throw std::bad_weak_ptr();
        ++counts_->strong;
        return EntityPtr(this, counts_);
    }

    std::optional<std::string> Name;
    std::optional<std::string> ConfigPath;

    NodeArray* NodesInBuild() { return nodeArrays_ ? &nodeArrays_->inBuild : nullptr; }
    BuiltNodeArray* BuildedNodes() { return nodeArrays_ ? &nodeArrays_->built : nullptr; }

    // The link map, made on first use: most entities never have links.
    LinkMap& GetLinkedEntities() {
        if (!linkedEntities_) linkedEntities_.reset(new LinkMap());
        return *linkedEntities_;
    }

    // The component stored under the id, or none; a stored component of another class is an error.
    template <class T>
    T* GetIComponent(int16_t componentTypeId) const {
        IComponent* c = FindRaw(componentTypeId);
        if (!c) return nullptr;
        T* typed = dynamic_cast<T*>(c);
        if (!typed) throw EcsError("component " + std::to_string(componentTypeId) + " is not of the requested class");
        return typed;
    }
    // Typed shortcut by the class's own id.
    template <class T>
    T* Get() const {
        return static_cast<T*>(FindRaw(ComponentTypeIdOf<T>::value));
    }
    template <class T>
    std::shared_ptr<T> GetShared() const {
        return std::static_pointer_cast<T>(FindShared(ComponentTypeIdOf<T>::value));
    }

    bool HasComponent(int16_t componentTypeId) const { return FindRaw(componentTypeId) != nullptr; }
    template <class T>
    bool HasComponent(int16_t componentTypeId, T*& out) const {
        out = GetIComponent<T>(componentTypeId);
        return out != nullptr;
    }
    template <class T>
    bool Has() const {
        return HasComponent(ComponentTypeIdOf<T>::value);
    }
    // Points out at the component of class T and answers true, or answers false and leaves none.
    template <class T>
    bool TryGet(T*& out) const {
        out = Get<T>();
        return out != nullptr;
    }

    // Stores the component; a second component of a type already held is an error (the first stays).
    template <class T>
    std::shared_ptr<T> AddComponent(std::shared_ptr<T> component) {
        AddComponentImpl(component);
        return component;
    }
    template <class T, class... Args>
    std::shared_ptr<T> Add(Args&&... args) {
        if constexpr (sizeof...(Args) == 0 && IsListedComponent<T>) {
            return AddComponent(detail::NewListedComponent<T>());
        } else {
            return AddComponent(MakePooled<T>(std::forward<Args>(args)...));
        }
    }
    // Answers none and changes nothing when a component of that type is present.
    template <class T>
    std::shared_ptr<T> AddComponentIfAbsent(std::shared_ptr<T> component) {
        if (HasComponent(component->TypeId())) return nullptr;
        AddComponentImpl(component);
        return component;
    }

    void RemoveComponent(int16_t componentTypeId);
    bool RemoveComponentIfPresent(int16_t componentTypeId);
    template <class T>
    void Remove() {
        RemoveComponent(ComponentTypeIdOf<T>::value);
    }
    template <class T>
    bool RemoveIfPresent() {
        return RemoveComponentIfPresent(ComponentTypeIdOf<T>::value);
    }
    void RemoveAllComponents();

    std::vector<ComponentPtr> GetAllComponents() const;
    std::size_t ComponentCount() const { return table_->slots.size(); }

    // Delivers the event to the handlers and linked entities; answers the same event object.
    template <class E>
    E& SendEvent(E& event) {
        Dispatch(event);
        return event;
    }
    template <class E>
    E SendEvent(E&& event) {
        Dispatch(event);
        return std::move(event);
    }

    // A new registered entity holding copies of this entity's components.
    EntityPtr Clone();

    std::string ToString() const;

    // Ids of node types started on this entity, so removal clears only the slots it used.
    const std::vector<int16_t>& StartedNodes() const { return nodeArrays_ ? nodeArrays_->started : NO_STARTED_NODES; }
    bool IsBeingRemoved() const { return beingRemoved_; }
    // While this entity is being cloned: the copy of that type it is still to receive, else none.
    // Node handlers run as each copy arrives, so one may need a component that comes later.
    ComponentPtr PendingCloneComponent(int16_t componentTypeId) const {
        for (const auto& s : pendingClone_)
            if (s.id == componentTypeId) return s.component;
        return nullptr;
    }

private:
    friend class Ecs;
    friend class NodesCollector;
    friend class NodeList;
    friend EntityPtr MakeEntity();

    using Slot = ComponentTable::Slot;

    const Slot* FindSlot(int16_t id) const {
        if (static_cast<uint16_t>(id) >= static_cast<uint16_t>(MAX_COMPONENT_TYPES)) return nullptr;
        const uint8_t at = table_->positions[static_cast<uint16_t>(id)];
        return at ? &table_->slots[at - 1] : nullptr;
    }
    IComponent* FindRaw(int16_t id) const {
        const Slot* slot = FindSlot(id);
        return slot ? slot->component.get() : nullptr;
    }
    ComponentPtr FindShared(int16_t id) const {
        const Slot* slot = FindSlot(id);
        return slot ? slot->component : nullptr;
    }
    void AddComponentImpl(ComponentPtr component);
    // The same, for a component whose type id the caller has already read.
    void AddComponentOfType(ComponentPtr&& component, int16_t id);
    void RemoveAt(std::size_t index);
    void Dispatch(Event& event);
    void DropEverythingForReset();
    void ReleaseComponents() noexcept;

    static inline std::size_t liveObjects_ = 0;
    // Component type ids that have held a group component, so removals need not ask the others.
    static inline constinit std::array<bool, MAX_COMPONENT_TYPES> groupTypes_{};
    static inline const std::vector<int16_t> NO_STARTED_NODES;

    EntityCounts* counts_ = nullptr;
    bool isRegistered_ = false;
    bool beingRemoved_ = false;
    uint64_t id_ = 0;
    NodeArraysPtr nodeArrays_;
    // The copies a clone in progress is still to receive, with their type ids, in arrival order.
    std::span<const ComponentTable::Slot> pendingClone_;
    std::unique_ptr<LinkMap, LinkMapDelete> linkedEntities_;
    // An entity without components reads the shared empty table, which is never written.
    static constexpr ComponentTable* NO_COMPONENTS = &detail::NO_COMPONENT_TABLE.table;
    ComponentTable* table_ = NO_COMPONENTS;
};

using IEntity = Entity;

// The counts and the entity in one block from the pool.
struct EntityBlock {
    EntityCounts counts;
    alignas(Entity) unsigned char object[sizeof(Entity)];
};

static_assert(alignof(EntityBlock) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

// A new entity, not registered, with no id and no components.
inline EntityPtr MakeEntity() {
    auto* block = ::new (FreeBlocks<sizeof(EntityBlock)>::Take()) EntityBlock;
    Entity* entity = ::new (static_cast<void*>(block->object)) Entity(Entity::Key{});
    entity->counts_ = &block->counts;
    return EntityPtr(entity, &block->counts);
}

inline Entity& Node::GetEntity() const {
    if (!entity_) throw EcsError("node " + std::string(TypeName()) + " has no entity");
    return *entity_;
}
inline EntityPtr Node::EntityPtr() const { return entity_ ? entity_->shared_from_this() : nullptr; }

inline const NodePtr& NodeList::OwnerOf(const Node& node) const {
    return node.entity_->nodeArrays_->inBuild[static_cast<std::size_t>(nodeTypeId_)];
}

template <class F>
void NodeList::ForEach(F&& f) const {
    for (Node* n : entries_)
        if (n) f(n->entity_->Id(), OwnerOf(*n));
}

inline std::vector<NodePtr> NodeList::Values() const {
    std::vector<NodePtr> out;
    out.reserve(count_);
    for (Node* n : entries_)
        if (n) out.push_back(OwnerOf(*n));
    return out;
}

inline const NodePtr* NodeList::First() const {
    for (Node* n : entries_)
        if (n) return &OwnerOf(*n);
    return nullptr;
}

template <class E>
E& Node::SendEvent(E& event) {
    return GetEntity().SendEvent(event);
}

} // namespace OstrumEcs
