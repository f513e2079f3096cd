#pragma once
#include <array>
#include <cstring>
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

// The index of an entity's started nodes by node type id, open addressed. A slot holds the node
// object's address, or none when free; the node carries its own type id beside its first fields, so
// a look-up compares it where the handler is about to read anyway. One word per node, so the first
// slots sit inside the entity itself, beside what a dispatch reads of it. An entity starting more
// nodes than they hold moves its index to a table lent from the registry's pool.
using NodeSlot = Node*;

struct NodeIndex {
    // Slots inside the entity: at most half of the slots are used, so four nodes fit in them.
    static constexpr uint32_t INLINE_SLOTS = 8;

    static int16_t IdOf(const Node& node) { return node.indexId_; }

    // The node of the type, or none. Nodes leave the index only all at once, with their entity, so
    // a free slot ends the search.
    static Node* Find(const NodeSlot* slots, uint32_t mask, int16_t id) {
        for (uint32_t i = static_cast<uint16_t>(id) & mask;; i = (i + 1) & mask) {
            Node* const node = slots[i];
            if (!node || node->indexId_ == id) return node;
        }
    }
    // The same for a type the entity is known to hold: every slot from the type's first place to
    // its node is taken, so the search meets no free one.
    static Node* FindHeld(const NodeSlot* slots, uint32_t mask, int16_t id) {
        std::size_t i = static_cast<uint16_t>(id) & mask;
        Node* node;
        while ((node = slots[i])->indexId_ != id) i = (i + 1) & mask;
        return node;
    }
};

// A node table lent from the pool: the slots of an index that outgrew the entity, its room kept
// while it waits in the pool.
using NodeTable = std::vector<NodeSlot>;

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

    // First, so what a dispatch reads of the entity (its state, where its nodes are, its links, the
    // first slots of its node index and then the bits of its built nodes) shares as few cache lines
    // as it can.
    EntityCounts* counts_ = nullptr;
    bool isRegistered_ = false;
    bool beingRemoved_ = false;
    // How many node types this entity has started.
    uint16_t startedNodes_ = 0;
    // The index of the entity's nodes: its own slots, or a lent table's once they are outgrown.
    uint32_t nodeMask_ = NodeIndex::INLINE_SLOTS - 1;
    NodeSlot* nodeSlots_ = inlineNodes_;
    std::unique_ptr<LinkMap, LinkMapDelete> linkedEntities_;
    NodeSlot inlineNodes_[NodeIndex::INLINE_SLOTS]{};
    // The node types built on this entity.
    NodeBits built_;
    ComponentTable* table_ = NO_COMPONENTS;
    uint64_t id_ = 0;
    // The lent table while the index is outside the entity, else empty.
    NodeTable nodeTable_;
    // The copies a clone in progress is still to receive, with their type ids, in arrival order.
    std::span<const ComponentTable::Slot> pendingClone_;
    // A bit per event type id (modulo 64) that has had links: most events an entity with links
    // receives are of types it passes on to no one, and their dispatch need not search the map.
    uint64_t linkedEvents_ = 0;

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

    // The node of the type this entity has started (built or still waiting for components), or none.
    Node* NodeInBuild(int16_t nodeTypeId) const {
        if (nodeTypeId < 0) return nullptr;
        return NodeIndex::Find(nodeSlots_, nodeMask_, nodeTypeId);
    }
    // The built node of the type, or none.
    Node* BuiltNode(int16_t nodeTypeId) const {
        if (static_cast<uint16_t>(nodeTypeId) >= static_cast<uint16_t>(MAX_NODE_TYPES) || !built_.Test(nodeTypeId))
            return nullptr;
        return NodeIndex::FindHeld(nodeSlots_, nodeMask_, nodeTypeId);
    }
    // Whether the entity holds a node table from the pool: it has started more nodes than the slots
    // inside it hold.
    bool HasNodeTable() const { return nodeSlots_ != inlineNodes_; }

    // The link map, made on first use: most entities never have links. Whoever holds the map may
    // fill any of its sets, so every event type may have links from then on.
    LinkMap& GetLinkedEntities() {
        linkedEvents_ = ~uint64_t{0};
        return LinkMapOrNew();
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
    // The new component is of class T itself, so its type id is known here and asked of no one.
    template <class T, class... Args>
    std::shared_ptr<T> Add(Args&&... args) {
        std::shared_ptr<T> component;
        if constexpr (sizeof...(Args) == 0 && IsListedComponent<T>) {
            component = detail::NewListedComponent<T>();
        } else {
            component = MakePooled<T>(std::forward<Args>(args)...);
        }
        AddComponentWithTypeId(component, ComponentTypeIdOf<T>::value);
        return component;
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

    // How many node types this entity has started (their nodes stay until it is removed).
    std::size_t StartedNodesCount() const { return startedNodes_; }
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
    void AddComponentWithTypeId(ComponentPtr component, int16_t id);
    // The same, for a component whose type id the caller has already read.
    void AddComponentOfType(ComponentPtr&& component, int16_t id);
    void RemoveAt(std::size_t index);
    void Dispatch(Event& event);
    void DispatchToLinked(Event& event, int16_t eventId);
    LinkMap& LinkMapOrNew() {
        if (!linkedEntities_) linkedEntities_.reset(new LinkMap());
        return *linkedEntities_;
    }
    static uint64_t LinkBit(int16_t eventId) { return uint64_t{1} << (static_cast<uint16_t>(eventId) & 63); }
    void DropEverythingForReset();
    void ReleaseComponents() noexcept;

    static inline std::size_t liveObjects_ = 0;
    // Component type ids that have held a group component, so removals need not ask the others.
    static inline constinit std::array<bool, MAX_COMPONENT_TYPES> groupTypes_{};

    // An entity without components reads the shared empty table, which is never written.
    static constexpr ComponentTable* NO_COMPONENTS = &detail::NO_COMPONENT_TABLE.table;
};

using IEntity = Entity;

// The counts and the entity in one block from the pool, on a cache line of its own: the counts
// and the head of the entity, which a dispatch reads, share the block's first line.
struct alignas(64) EntityBlock {
    EntityCounts counts;
    alignas(Entity) unsigned char object[sizeof(Entity)];
};

using EntityBlocks = FreeBlocks<sizeof(EntityBlock), alignof(EntityBlock)>;

// A new entity, not registered, with no id and no components.
inline EntityPtr MakeEntity() {
    auto* block = ::new (EntityBlocks::Take()) EntityBlock;
    Entity* entity = ::new (static_cast<void*>(block->object)) Entity(Entity::Key{});
    entity->counts_ = &block->counts;
    return EntityPtr(entity, &block->counts);
}

inline Entity& Node::GetEntity() const {
    if (!entity_) throw EcsError("node " + std::string(TypeName()) + " has no entity");
    return *entity_;
}
inline EntityPtr Node::EntityPtr() const { return entity_ ? entity_->shared_from_this() : nullptr; }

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
