#include "ecs/ecs.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "ecs/block_allocator.h"
#include "ecs/node_lists.h"
#include "ecs/stub.h"


namespace OstrumEcs {

constinit const NodeList* detail::builtNodeLists = nullptr;
constinit uint16_t detail::builtNodeListCount = 0;

// Per (component type, node type naming it): what the node builder reads, packed and found once
// here so an update walks a short array and needs no search.
struct NodeUse {
    const NodeMetaData* Meta = nullptr;
    int32_t Counted = 0; // fields the node counts
    int16_t NodeId = 0;
    uint16_t Word = 0;   // the node type's word in an entity's bits of built nodes
    uint64_t Bit = 0;    // and its bit there
    int8_t Field = -1;   // the field the component fills
    bool IsNot = false;
    bool IsKey = false;  // the component is the node's key
    bool NeedsKey = false;
    bool HasNotFields = false;
};

namespace {

struct SystemSlot {
    std::unique_ptr<EcsSystem> system;
    std::string_view name;
};

// Registered entities by id. Ids are drawn from one rising counter, so a table of fixed-size
// chunks serves without hashing; a chunk is let go once all its ids are drawn and none is left,
// and the last one let go (empty again) serves the next ids.
class EntityTable {
public:
    static constexpr uint64_t CHUNK = 1024;

    [[gnu::always_inline]] EntityPtr* Find(uint64_t id) {
        const uint64_t c = id / CHUNK;
        if (c >= chunks_.size() || !chunks_[c]) return nullptr;
        EntityPtr& slot = chunks_[c]->slots[id % CHUNK];
        return slot ? &slot : nullptr;
    }
    [[gnu::always_inline]] bool Insert(const EntityPtr& entity) {
        const uint64_t id = entity->Id();
        const uint64_t c = id / CHUNK;
        if (c >= chunks_.size() || !chunks_[c]) [[unlikely]]
            AddChunk(c);
        EntityPtr& slot = chunks_[c]->slots[id % CHUNK];
        if (slot) return false;
        slot = entity;
        ++chunks_[c]->count;
        ++count_;
        return true;
    }
    // Moves the entity out of its slot (the caller decides when the table's reference is dropped).
    [[gnu::always_inline]] EntityPtr Take(uint64_t id) {
        const uint64_t c = id / CHUNK;
        if (c >= chunks_.size() || !chunks_[c]) return nullptr;
        EntityPtr taken = std::move(chunks_[c]->slots[id % CHUNK]);
        if (!taken) return nullptr;
        --count_;
        if (--chunks_[c]->count == 0 && (c + 1) * CHUNK <= EcsUidGenerator::Peek()) spare_ = std::move(chunks_[c]);
        return taken;
    }
    std::size_t Size() const { return count_; }
    std::vector<EntityPtr> All() const {
        std::vector<EntityPtr> out;
        out.reserve(count_);
        for (const auto& chunk : chunks_)
            if (chunk)
                for (const EntityPtr& e : chunk->slots)
                    if (e) out.push_back(e);
        return out;
    }
    void Clear() {
        chunks_.clear();
        spare_.reset();
        count_ = 0;
    }

private:
    struct Chunk {
        std::array<EntityPtr, CHUNK> slots;
        std::size_t count = 0;
    };
    [[gnu::noinline]] void AddChunk(uint64_t c) {
        if (c >= chunks_.size()) chunks_.resize(c + 1);
        if (!chunks_[c]) chunks_[c] = spare_ ? std::move(spare_) : std::make_unique<Chunk>();
    }
    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::unique_ptr<Chunk> spare_;
    std::size_t count_ = 0;
};

// What a dispatch reads of a binding, packed so a walk over bindings of absent nodes stays short.
struct DispatchEntry {
    int16_t NodeTypeId;
    uint16_t Word; // the node type's word in an entity's bits of built nodes
    // Entries from this one on that bind the same node type: an entity without that node skips
    // them all in one step. Systems often bind several handlers of an event to one node.
    uint32_t SameNodeRun;
    uint64_t Bit; // and its bit in that word
    EcsSystem* System;
    EcsSystemMethodInfo::Thunk Method;
};
using DispatchList = std::vector<DispatchEntry>;

DispatchList ToDispatchList(const std::vector<Binding>& bindings) {
    DispatchList out;
    out.reserve(bindings.size());
    for (const Binding& b : bindings) {
        const auto id = static_cast<uint16_t>(b.NodeTypeId);
        out.push_back(DispatchEntry{b.NodeTypeId, static_cast<uint16_t>(id >> 6), 1, uint64_t{1} << (id & 63), b.System,
                                    b.DispatchMethod});
    }
    for (std::size_t i = out.size(); i-- > 1;)
        if (out[i - 1].NodeTypeId == out[i].NodeTypeId) out[i - 1].SameNodeRun = out[i].SameNodeRun + 1;
    return out;
}

bool HasHandlers(const std::vector<DispatchList>& lists, int16_t nodeTypeId) {
    return static_cast<std::size_t>(nodeTypeId) < lists.size() && !lists[nodeTypeId].empty();
}

// What the node builder and entity creation read on every add, removal, creation and clone, kept
// apart from the registry state so that reading it needs no check for first use. It holds no entity
// and no component, so destroying it late at exit runs no game code.
struct NodeTables {
    int16_t nodesCount = 0;
    std::vector<std::vector<NodeMetaData>> componentNodes;      // per component type id
    std::vector<std::vector<NodeUse>> componentUses;            // alongside componentNodes
    // Per component type, what an add or removal reads first, in one small entry: its uses, and
    // whether no node it takes part in has node handlers, so updates announce nothing.
    struct ComponentNodes {
        const NodeUse* uses = nullptr;
        uint32_t count = 0;
        bool quiet = true;
    };
    std::vector<ComponentNodes> componentNodesOf; // remade whenever componentUses or handlers change
    // Per component type id: removing it may run code besides the node builder's (a node it takes
    // part in has handlers, it is a group component, or it lies outside the table). Remade with
    // componentNodesOf; a type is marked too when it first holds a group component.
    std::array<bool, MAX_COMPONENT_TYPES> loud{};
    // Spare node tables for entities whose node index outgrows the slots inside them, empty with
    // their room kept; the last returned is lent first while still in cache.
    std::vector<NodeTable> pool;
    std::vector<std::vector<NodePtr>> spareNodes; // per node type id: node objects of removed entities
    std::vector<NodeList> entitiesWithNode;
    const NodeList noNodes;
};
constinit NodeTables tables;

// The dispatch form of the handler lists, remade whenever the lists in EcsState change. Kept apart
// from the registry state like the node tables, so a dispatch reads it with no check for first use.
struct DispatchTables {
    int eventTypes = 0;   // eventDispatch has a list for each
    uint32_t nodeLists = 0; // nodeAddedDispatch and nodeRemoveDispatch have as many lists
    std::vector<DispatchList> eventDispatch;
    std::vector<DispatchList> nodeAddedDispatch;
    std::vector<DispatchList> nodeRemoveDispatch;
    const DispatchList noDispatch;
};
constinit DispatchTables dispatch;

struct EcsState {
    // A started node holds its own reference while its entity has it: the entities still in the
    // table when the process ends let their nodes go first, so none outlives them unfreed.
    ~EcsState() {
        if (releaseNodesAtExit) releaseNodesAtExit(entities);
    }

    int componentTypes = 0;
    std::vector<std::vector<Binding>> eventHandlers;            // per event type id
    std::vector<std::vector<Binding>> nodeAdded;                // per node type id
    std::vector<std::vector<Binding>> nodeRemove;               // per node type id
    const std::vector<Binding> emptyHandlers;
    EntityTable entities;
    // Entities that have had links, so Reset can break link cycles among removed entities too.
    std::vector<EntityWeak> linkOwners;
    EntityPtr stub;
    std::unordered_map<SystemKey, SystemSlot> systems;
    void (*releaseNodesAtExit)(EntityTable&) = nullptr;
};

[[gnu::always_inline]] inline EcsState& S() {
    static EcsState state;
    return state;
}

// Node objects kept per type for reuse by later entities; more than this are freed.
constexpr std::size_t SPARE_NODES_PER_TYPE = 256;

// While handlers or the node builder run, entities removed meanwhile and their node objects are
// held here, so the receiver of a dispatch and the node a handler got stay alive to its end without
// a reference count per call. Released when the outermost dispatch or builder returns.
struct Held {
    int depth = 0;
    bool any = false; // something is held: the outermost scope's end need not look at the lists
    std::vector<EntityPtr> entities;
    std::vector<NodePtr> nodes;
};
constinit Held held;

void RecycleNode(NodePtr&& node) {
    // A node someone else still holds (a snapshot of NodesOf) is left to them, never reused.
    if (node.use_count() != 1) return;
    auto& spare = tables.spareNodes;
    const int16_t id = node->NodeTypeId();
    if (id < 0 || static_cast<std::size_t>(id) >= spare.size() || spare[id].size() >= SPARE_NODES_PER_TYPE) return;
    spare[id].push_back(std::move(node));
}

// The same for a node of a known type, which the caller still holds: kept when it is the only
// holder and that type's spares have room. Answers whether it was kept.
[[gnu::always_inline]] inline bool KeepSpareNode(int16_t id, NodePtr& node) {
    if (node.use_count() != 1) return false;
    std::vector<NodePtr>& spare = tables.spareNodes[static_cast<std::size_t>(id)];
    if (spare.size() >= SPARE_NODES_PER_TYPE) return false;
    spare.push_back(std::move(node));
    return true;
}

void ReleaseHeld() {
    // Popped one at a time so the lists keep their room; freeing an entity runs no handler, so
    // nothing is added meanwhile.
    while (!held.nodes.empty()) {
        NodePtr node = std::move(held.nodes.back());
        held.nodes.pop_back();
        RecycleNode(std::move(node));
    }
    while (!held.entities.empty()) {
        EntityPtr entity = std::move(held.entities.back());
        held.entities.pop_back();
    }
    held.any = false;
}

struct HoldScope {
    HoldScope() { ++held.depth; }
    ~HoldScope() {
        if (--held.depth == 0 && held.any) ReleaseHeld();
    }
    HoldScope(const HoldScope&) = delete;
    HoldScope& operator=(const HoldScope&) = delete;
};

// Lists reused by nested calls (one per nesting level), so walks over snapshots allocate only
// while a list is still growing to its largest size.
template <class T>
class ScratchLists {
public:
    class Lease {
    public:
        explicit Lease(ScratchLists& owner) : owner_(owner) {
            if (owner_.inUse_ == owner_.lists_.size()) owner_.lists_.push_back(std::make_unique<std::vector<T>>());
            list_ = owner_.lists_[owner_.inUse_++].get();
        }
        ~Lease() {
            list_->clear();
            --owner_.inUse_;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& operator*() { return *list_; }
        std::vector<T>* operator->() { return list_; }

    private:
        ScratchLists& owner_;
        std::vector<T>* list_;
    };

    void Clear() {
        if (inUse_ == 0) lists_.clear();
    }

private:
    std::vector<std::unique_ptr<std::vector<T>>> lists_; // each list stays in place while more are added
    std::size_t inUse_ = 0;
};

ScratchLists<EntityPtr> linkSnapshots;
// Node events sent so far: a node update whose count did not move ran no handler, so nothing can
// have changed the entity behind its back and there is nothing to reconcile.
uint64_t nodeEventsSent = 0;
ScratchLists<const NodeUse*> nodeChanges;
ScratchLists<ComponentTable::Slot> cloneCopies;

} // namespace

// ---------------------------------------------------------------------------------------------
// Tables

void Ecs::FillComponentsIds(int componentTypesCount, int eventTypesCount) {
    if (componentTypesCount <= 0 || componentTypesCount > MAX_COMPONENT_TYPES)
        throw EcsError("component type count out of range");
    auto& s = S();
    s.componentTypes = componentTypesCount;
    dispatch.eventTypes = eventTypesCount;
    s.eventHandlers.assign(eventTypesCount, {});
    tables.componentNodes.assign(componentTypesCount, {});
    tables.componentUses.assign(componentTypesCount, {});
    tables.componentNodesOf.assign(componentTypesCount, {});
    RemakeDispatchLists();
}

void Ecs::FillNodesIds(std::span<const NodeMetaData> nodes, int16_t nodesCount) {
    if (tables.componentNodes.empty()) throw EcsError("component tables must be filled before the node metadata");
    // Node type ids run from 0 to nodesCount, each with its bit in an entity's node sets.
    if (nodesCount < 0 || nodesCount >= MAX_NODE_TYPES)
        throw EcsError("node count " + std::to_string(nodesCount) + " outside the node tables (at most " +
                       std::to_string(MAX_NODE_TYPES - 1) + ")");
    std::vector<uint32_t> perComponent(tables.componentNodes.size(), 0);
    for (const NodeMetaData& m : nodes) {
        if (m.Id < 0 || m.Id >= nodesCount) throw EcsError("node type id " + std::to_string(m.Id) + " out of range");
        for (int16_t c : m.ComponentIds) {
            if (c < 0 || c >= static_cast<int>(tables.componentNodes.size()))
                throw EcsError("node " + std::string(m.Name) + " names component id " + std::to_string(c) +
                               " outside the component table");
            ++perComponent[c];
        }
    }
    for (std::size_t c = 0; c < perComponent.size(); ++c) {
        tables.componentNodes[c].reserve(tables.componentNodes[c].size() + perComponent[c]);
        tables.componentUses[c].reserve(tables.componentUses[c].size() + perComponent[c]);
    }
    for (const NodeMetaData& m : nodes)
        for (std::size_t i = 0; i < m.ComponentIds.size(); ++i) {
            const int16_t c = m.ComponentIds[i];
            tables.componentNodes[c].push_back(m);
            NodeUse use;
            use.Counted = m.ComponentFieldsCount;
            use.NodeId = m.Id;
            use.Word = static_cast<uint16_t>(static_cast<uint16_t>(m.Id) >> 6);
            use.Bit = uint64_t{1} << (static_cast<uint16_t>(m.Id) & 63);
            use.Field = static_cast<int8_t>(i);
            use.IsNot = m.IsNotField(c);
            use.IsKey = m.NeedsKey && m.KeyId == c;
            use.NeedsKey = m.NeedsKey;
            use.HasNotFields = !m.NotFields.empty();
            tables.componentUses[c].push_back(use);
        }
    // The metadata is in place now: point each use at its own copy.
    for (std::size_t c = 0; c < tables.componentUses.size(); ++c)
        for (std::size_t i = 0; i < tables.componentUses[c].size(); ++i)
            tables.componentUses[c][i].Meta = &tables.componentNodes[c][i];
    detail::builtNodeLists = nullptr;
    detail::builtNodeListCount = 0;
    tables.entitiesWithNode.clear();
    tables.entitiesWithNode.reserve(nodesCount + 1);
    for (int16_t id = 0; id <= nodesCount; ++id) tables.entitiesWithNode.emplace_back(id);
    detail::builtNodeLists = tables.entitiesWithNode.data();
    detail::builtNodeListCount = static_cast<uint16_t>(tables.entitiesWithNode.size());
    tables.spareNodes.clear();
    tables.spareNodes.resize(nodesCount + 1);
    RemakeQuietComponents();
    // Only the entities and their nodes are touched then: the node tables may be gone already.
    S().releaseNodesAtExit = [](EntityTable& entities) {
        for (const EntityPtr& e : entities.All()) {
            for (uint32_t i = 0; e->startedNodes_ != 0 && i <= e->nodeMask_; ++i) {
                Node* const node = std::exchange(e->nodeSlots_[i], nullptr);
                if (!node) continue;
                --e->startedNodes_;
                node->entity_ = nullptr;
                NodePtr owner = std::move(node->self_.ptr);
            }
            e->built_ = {};
        }
    };
    // Written last: a failed registration leaves the count at 0, so no entity can be made.
    tables.nodesCount = nodesCount;
}

namespace {
// Lists are filed in ascending priority; ties keep system declaration order, then method order. A
// list already in that order (most are: short, or of one priority) is left as it is, without the
// buffer a stable sort takes. Answers whether any list changed.
bool SortByPriority(std::vector<std::vector<Binding>>& lists) {
    auto byPriority = [](const Binding& a, const Binding& b) { return a.Priority < b.Priority; };
    bool changed = false;
    for (auto& list : lists)
        if (!std::is_sorted(list.begin(), list.end(), byPriority)) {
            std::stable_sort(list.begin(), list.end(), byPriority);
            changed = true;
        }
    return changed;
}
} // namespace

void Ecs::FillEventsIds(std::span<const SystemBindEntry> systemsInDeclarationOrder) {
    auto& s = S();
    std::vector<Binding> all;
    all.reserve(4 * systemsInDeclarationOrder.size());
    for (const SystemBindEntry& entry : systemsInDeclarationOrder) {
        EcsSystem* system = FindSystem(entry.Key);
        if (!system) throw EcsError("system " + std::string(entry.Name) + " has handlers but is not registered");
        entry.Bind(system, all);
    }
    for (const Binding& b : all) {
        if (b.EventTypeId < 0 || b.EventTypeId >= dispatch.eventTypes)
            throw EcsError("event type id " + std::to_string(b.EventTypeId) + " outside the handler table");
        if (b.NodeTypeId < 0 || b.NodeTypeId > tables.nodesCount)
            throw EcsError("handler " + std::string(b.SystemName) + "." + std::string(b.MethodName) + " names node id " +
                           std::to_string(b.NodeTypeId) + " outside the node table");
    }
    for (auto& list : s.eventHandlers) list.clear();
    s.nodeAdded.assign(tables.nodesCount + 1, {});
    s.nodeRemove.assign(tables.nodesCount + 1, {});
    for (const Binding& b : all) {
        if (b.EventTypeId == NodeAddedEvent::TYPE_ID) s.nodeAdded[b.NodeTypeId].push_back(b);
        else if (b.EventTypeId == NodeRemoveEvent::TYPE_ID) s.nodeRemove[b.NodeTypeId].push_back(b);
        else s.eventHandlers[b.EventTypeId].push_back(b);
    }
    SortByPriority(s.eventHandlers);
    SortByPriority(s.nodeAdded);
    SortByPriority(s.nodeRemove);
    RemakeDispatchLists();
}

void Ecs::SortEventHandlers() {
    // The dispatch lists follow the handler lists; with no list out of order they are as they were.
    if (SortByPriority(S().eventHandlers)) RemakeDispatchLists();
}

void Ecs::RemakeDispatchLists() {
    auto& s = S();
    auto remake = [](const std::vector<std::vector<Binding>>& from, std::vector<DispatchList>& to) {
        to.clear();
        to.reserve(from.size());
        for (const auto& list : from) to.push_back(ToDispatchList(list));
    };
    remake(s.eventHandlers, dispatch.eventDispatch);
    remake(s.nodeAdded, dispatch.nodeAddedDispatch);
    remake(s.nodeRemove, dispatch.nodeRemoveDispatch);
    dispatch.eventDispatch.resize(std::max<std::size_t>(dispatch.eventDispatch.size(), dispatch.eventTypes));
    dispatch.nodeLists = static_cast<uint32_t>(std::min(dispatch.nodeAddedDispatch.size(), dispatch.nodeRemoveDispatch.size()));
    RemakeQuietComponents();
}

void Ecs::RemakeQuietComponents() {
    for (std::size_t c = 0; c < tables.componentUses.size(); ++c) {
        bool quiet = true;
        for (const NodeUse& use : tables.componentUses[c])
            if (HasHandlers(dispatch.nodeAddedDispatch, use.NodeId) || HasHandlers(dispatch.nodeRemoveDispatch, use.NodeId))
                quiet = false;
        const std::vector<NodeUse>& uses = tables.componentUses[c];
        tables.componentNodesOf[c] = {uses.data(), static_cast<uint32_t>(uses.size()), quiet};
    }
    for (std::size_t c = 0; c < tables.loud.size(); ++c)
        tables.loud[c] = c >= tables.componentNodesOf.size() || !tables.componentNodesOf[c].quiet || Entity::groupTypes_[c];
}

int16_t Ecs::NodesCount() { return tables.nodesCount; }
int Ecs::ComponentTypesCount() { return S().componentTypes; }
int Ecs::EventTypesCount() { return dispatch.eventTypes; }

const std::vector<NodeMetaData>& NodesCollector::NodesOfComponent(int16_t componentTypeId) {
    if (componentTypeId < 0 || componentTypeId >= static_cast<int>(tables.componentNodes.size()))
        throw EcsError("component type id " + std::to_string(componentTypeId) + " outside the component table");
    return tables.componentNodes[componentTypeId];
}

// ---------------------------------------------------------------------------------------------
// Entities

namespace {
// The first size of a lent table: twice the slots inside an entity.
constexpr std::size_t FIRST_TABLE_SLOTS = 2 * NodeIndex::INLINE_SLOTS;

NodeTable MakeNodeTable() {
    NodeTable table;
    table.reserve(FIRST_TABLE_SLOTS);
    return table;
}

// A node table of the given size, all slots free: the last one given back while still in cache,
// else a new one.
NodeTable LendNodeTable(std::size_t size) {
    NodeTable table;
    if (!tables.pool.empty()) {
        table = std::move(tables.pool.back());
        tables.pool.pop_back();
    }
    table.assign(size, nullptr);
    return table;
}

void GiveBackNodeTable(NodeTable&& table) {
    table.clear();
    tables.pool.push_back(std::move(table));
}

[[noreturn, gnu::noinline, gnu::cold]] void ThrowUnfilledRegistry() {
    throw EcsError("the ECS registry must be filled before entities are created");
}
[[noreturn, gnu::noinline, gnu::cold]] void ThrowAlreadyRegistered(uint64_t id) {
    throw EcsError("entity id " + std::to_string(id) + " is already registered");
}
} // namespace

// An entity with its id, not yet in the table. Its node table comes with its first node.
[[gnu::always_inline]] inline EntityPtr Ecs::NewEntity() {
    // Entities made before the node registry is filled could hold no node.
    if (tables.nodesCount <= 0) [[unlikely]]
        ThrowUnfilledRegistry();
    EntityPtr entity = MakeEntity();
    entity->id_ = EcsUidGenerator::GetNewUid();
    return entity;
}

[[gnu::always_inline]] inline void Ecs::InsertCreated(const EntityPtr& entity) {
    if (!S().entities.Insert(entity)) [[unlikely]]
        ThrowAlreadyRegistered(entity->Id());
    entity->isRegistered_ = true;
}

[[gnu::flatten]] EntityPtr Ecs::CreateEntity(std::optional<std::string> name) {
    EntityPtr entity = NewEntity();
    entity->Name = std::move(name);
    InsertCreated(entity);
    return entity;
}

[[gnu::flatten]] EntityPtr Ecs::CreateUnnamedEntity() {
    EntityPtr entity = NewEntity();
    InsertCreated(entity);
    return entity;
}

void Ecs::RegisterEntity(const EntityPtr& entity) {
    if (!S().entities.Insert(entity)) ThrowAlreadyRegistered(entity->Id());
    entity->isRegistered_ = true;
}

EntityPtr Ecs::GetEntity(uint64_t id) {
    auto e = FindEntity(id);
    if (!e) throw EcsError("entity id " + std::to_string(id) + " is not registered");
    return e;
}

EntityPtr Ecs::FindEntity(uint64_t id) {
    EntityPtr* e = S().entities.Find(id);
    return e ? *e : nullptr;
}

[[gnu::flatten]] void Ecs::RemoveEntity(const EntityPtr& entityRef) {
    if (!entityRef || !entityRef->isRegistered_ || entityRef->beingRemoved_) return;
    // The table's reference keeps the entity alive to the end of this call (it is taken out only
    // below, into tableRef), even when the caller passed that very reference.
    Entity* const entity = entityRef.get();
    if (entity->table_ != Entity::NO_COMPONENTS) RemoveComponentsOfRemoved(*entity);
    auto& s = S();
    // Inside a dispatch or a node update the table's reference and the node objects are held to
    // its end, so the running handler's receiver and node stay alive.
    const bool hold = held.depth > 0;
    EntityPtr tableRef = s.entities.Take(entity->id_);
    if (hold) {
        held.entities.push_back(std::move(tableRef));
        held.any = true;
    }
    // Nothing below can drop another holder's reference, so when there is one the table's is let go
    // at once: a release right before the caller's own would wait on this one's count update.
    else if (tableRef.use_count() > 1) tableRef.reset();
    if (entity->startedNodes_ || entity->HasNodeTable()) ReleaseStartedNodes(*entity, hold);
    entity->isRegistered_ = false;
}

[[gnu::noinline]] void Ecs::RemoveComponentsOfRemoved(Entity& entity) {
    const bool holdNodes = held.depth > 0;
    HoldScope hold;
    // Cleared on every path: a handler error leaves the entity registered with the components
    // it still holds, and a later RemoveEntity removes it.
    struct ClearBeingRemoved {
        Entity& e;
        ~ClearBeingRemoved() { e.beingRemoved_ = false; }
    } guard{entity};
    entity.beingRemoved_ = true;
    // No component of the entity takes part in a node with handlers, nor in a group: removing them
    // one by one would run no code but the node builder's.
    bool quietly = true;
    for (const ComponentTable::Slot& slot : entity.table_->slots) {
        if (tables.loud[static_cast<uint16_t>(slot.id)]) {
            quietly = false;
            break;
        }
    }
    if (quietly) {
        // Nothing can see the nodes between one removal and the next, and a removed entity's nodes
        // all go: they are taken down at once, then the components go in their order.
        if (entity.startedNodes_) ReleaseStartedNodes(entity, holdNodes);
        entity.ReleaseComponents();
        return;
    }
    entity.RemoveAllComponents();
}

// Lets every started node of the entity go, leaving its index empty in the slots inside it.
[[gnu::noinline]] void Ecs::ReleaseStartedNodes(Entity& entity, bool hold) {
    NodeSlot* const slots = entity.nodeSlots_;
    // The walk ends at the last started node: the slots after it are all free.
    uint32_t left = entity.startedNodes_;
    for (uint32_t i = 0; left != 0; ++i) {
        Node* const node = slots[i];
        if (!node) continue;
        --left;
        slots[i] = nullptr;
        const int16_t id = NodeIndex::IdOf(*node);
        if (node->built_) tables.entitiesWithNode[id].Erase(*node);
        // The state of a node whose components are all gone, ready for another entity (its places
        // in a node table are written when it is started again).
        node->entity_ = nullptr;
        node->built_ = false;
        node->FieldsCount = 0;
        node->NotFieldsCount = 0;
        node->HasSettedKey = false;
        node->countedFields_ = 0;
        std::fill_n(node->fieldSlots_, node->fieldCount_, nullptr);
        NodePtr& owner = node->self_.ptr;
        if (hold) {
            held.nodes.push_back(std::move(owner));
            held.any = true;
        } else if (!KeepSpareNode(id, owner)) [[unlikely]] {
            NodePtr freed = std::move(owner);
        }
    }
    entity.startedNodes_ = 0;
    entity.built_ = {};
    if (entity.nodeSlots_ != entity.inlineNodes_) {
        GiveBackNodeTable(std::move(entity.nodeTable_));
        entity.nodeTable_ = NodeTable();
        entity.nodeSlots_ = entity.inlineNodes_;
        entity.nodeMask_ = NodeIndex::INLINE_SLOTS - 1;
    }
}

void Ecs::FillPool(std::size_t capacity) {
    if (tables.nodesCount <= 0) throw EcsError("the ECS registry must be filled before the node pool");
    while (tables.pool.size() < capacity) tables.pool.push_back(MakeNodeTable());
}

std::size_t Ecs::PoolSize() { return tables.pool.size(); }
std::size_t Ecs::EntitiesCount() { return S().entities.Size(); }

void Ecs::InitStubEntity() {
    auto& s = S();
    s.stub = CreateEntity(std::string("Stub"));
    s.stub->AddComponent(std::make_shared<EntityStubComponent>());
}

const EntityPtr& Ecs::STUB() {
    auto& s = S();
    if (!s.stub) throw EcsError("the stub entity does not exist yet");
    return s.stub;
}

[[gnu::always_inline]] inline void Ecs::HandleComponentAdd(IComponent& component, Entity& entity, int16_t typeId,
                                                         GroupComponent* group) {
    if (group) [[unlikely]]
        EcsGroupController::RegisterGroupInstance(entity.shared_from_this(), *group);
    NodesCollector::OnAdd(entity, component, typeId);
}

[[gnu::always_inline]] inline void Ecs::HandleComponentRemove(IComponent& component, Entity& entity, int16_t typeId) {
    if (Entity::groupTypes_[static_cast<std::size_t>(typeId)]) [[unlikely]]
        if (GroupComponent* group = component.AsGroupComponent())
            EcsGroupController::RemoveGroupInstance(entity.shared_from_this(), *group);
    NodesCollector::OnRemove(entity, component, typeId);
}

// ---------------------------------------------------------------------------------------------
// Systems

void Ecs::RegisterSystemImpl(SystemKey key, std::string_view name, std::unique_ptr<EcsSystem> system,
                             bool isActive) {
    auto& s = S();
    if (s.systems.count(key)) throw EcsError("system " + std::string(name) + " is registered twice");
    system->SetIsActive(isActive);
    s.systems.emplace(key, SystemSlot{std::move(system), name});
}

EcsSystem* Ecs::FindSystem(SystemKey key) {
    auto& s = S();
    auto it = s.systems.find(key);
    return it == s.systems.end() ? nullptr : it->second.system.get();
}

EcsSystem& Ecs::SystemByKey(SystemKey key, std::string_view name) {
    EcsSystem* system = FindSystem(key);
    if (!system) throw EcsError("system " + std::string(name) + " is not registered");
    return *system;
}

std::size_t Ecs::SystemsCount() { return S().systems.size(); }

// ---------------------------------------------------------------------------------------------
// Dispatch

const std::vector<Binding>& Ecs::GetHandlers(const Event& event) {
    auto& s = S();
    int16_t id = event.EventTypeId();
    if (id == NodeAddedEvent::TYPE_ID) return NodeAddedHandlers(static_cast<const NodeAddedEvent&>(event).NodeId);
    if (id == NodeRemoveEvent::TYPE_ID) return NodeRemoveHandlers(static_cast<const NodeRemoveEvent&>(event).NodeId);
    if (id < 0 || id >= static_cast<int>(s.eventHandlers.size()))
        throw EcsError("event type id " + std::to_string(id) + " outside the handler table");
    return s.eventHandlers[id];
}

const std::vector<Binding>& Ecs::EventHandlers(int16_t eventTypeId) {
    auto& s = S();
    if (eventTypeId < 0 || eventTypeId >= static_cast<int>(s.eventHandlers.size()))
        throw EcsError("event type id " + std::to_string(eventTypeId) + " outside the handler table");
    return s.eventHandlers[eventTypeId];
}

const std::vector<Binding>& Ecs::NodeAddedHandlers(int16_t nodeTypeId) {
    auto& s = S();
    if (nodeTypeId < 0 || static_cast<std::size_t>(nodeTypeId) >= s.nodeAdded.size()) return s.emptyHandlers;
    return s.nodeAdded[nodeTypeId];
}

const std::vector<Binding>& Ecs::NodeRemoveHandlers(int16_t nodeTypeId) {
    auto& s = S();
    if (nodeTypeId < 0 || static_cast<std::size_t>(nodeTypeId) >= s.nodeRemove.size()) return s.emptyHandlers;
    return s.nodeRemove[nodeTypeId];
}

std::size_t Ecs::BindingsCount() {
    auto& s = S();
    std::size_t n = 0;
    for (const auto& l : s.eventHandlers) n += l.size();
    for (const auto& l : s.nodeAdded) n += l.size();
    for (const auto& l : s.nodeRemove) n += l.size();
    return n;
}

void Ecs::LinkEntities(int16_t eventId, const EntityPtr& owner, const EntityPtr& linked) {
    if (!owner->linkedEntities_ || owner->linkedEntities_->empty()) {
        auto& owners = S().linkOwners;
        if (owners.size() >= 64 && owners.size() == owners.capacity())
            std::erase_if(owners, [](const EntityWeak& w) { return w.expired(); });
        owners.push_back(owner);
    }
    owner->linkedEvents_ |= Entity::LinkBit(eventId);
    owner->LinkMapOrNew()[eventId].Insert(linked->Id(), linked);
}

void Ecs::UnlinkEntities(int16_t eventId, const EntityPtr& owner, const EntityPtr& linked) {
    if (!owner->linkedEntities_) return;
    auto it = owner->linkedEntities_->find(eventId);
    if (it != owner->linkedEntities_->end()) it->second.Erase(linked->Id());
}

namespace {
[[noreturn, gnu::noinline, gnu::cold]] void ThrowEventOutsideTable(int16_t id) {
    throw EcsError("event type id " + std::to_string(id) + " outside the handler table");
}
} // namespace

void Entity::Dispatch(Event& event) {
    const int16_t eventId = event.typeId_;
    // Sizes are kept beside the lists, so a look-up compares once and divides nothing.
    auto nodeListOf = [](const std::vector<DispatchList>& lists, int16_t id) -> const DispatchList& {
        return static_cast<uint16_t>(id) < dispatch.nodeLists ? lists[static_cast<uint16_t>(id)] : dispatch.noDispatch;
    };
    // Node events are filed per node type, so every binding of their list is on that node type.
    const DispatchList* handlers;
    if (eventId == NodeAddedEvent::TYPE_ID) {
        handlers = &nodeListOf(dispatch.nodeAddedDispatch, static_cast<NodeAddedEvent&>(event).NodeId);
    } else if (eventId == NodeRemoveEvent::TYPE_ID) {
        handlers = &nodeListOf(dispatch.nodeRemoveDispatch, static_cast<NodeRemoveEvent&>(event).NodeId);
    } else {
        if (static_cast<uint16_t>(eventId) >= static_cast<uint32_t>(dispatch.eventTypes)) [[unlikely]]
            ThrowEventOutsideTable(eventId);
        handlers = &dispatch.eventDispatch[static_cast<uint16_t>(eventId)];
    }
    if (!handlers->empty() && isRegistered_ && !event.IsCanceled) {
        // The receiver stays alive while its handlers run: a removal meanwhile is held (HoldScope).
        HoldScope hold;
        const DispatchEntry* h = handlers->data();
        const DispatchEntry* const end = h + handlers->size();
        // A node type's node object stays the same until its entity lets its nodes go, so handlers
        // in a row on one node type look it up once. A node let go meanwhile has no entity any more
        // (it is held to the end of the dispatch, so it can still be read), and is looked up again:
        // the entity may have been removed and registered again, with new node objects.
        int16_t nodeId = -1;
        Node* node = nullptr;
        while (true) {
            // Most bindings of an event are on nodes this entity does not have: skip them in a
            // walk that reads only the entity's bits of built nodes. An entity removed by a handler
            // has none left, so the walk ends at once.
            while (h != end && !(built_.words[h->Word] & h->Bit)) h += h->SameNodeRun;
            if (h == end) break;
            EcsSystem* const system = h->System;
            if (system->IsActive()) {
                if (h->NodeTypeId != nodeId || node->entity_ != this) [[likely]] {
                    nodeId = h->NodeTypeId;
                    node = NodeIndex::FindHeld(nodeSlots_, nodeMask_, nodeId);
                }
                h->Method(system, event, *node);
                if (event.IsCanceled) break;
            }
            ++h;
        }
    }
    // An entity that has had links owns every event it receives; most are of types it passes on
    // to no one, and end here.
    if (linkedEntities_ && !linkedEntities_->empty()) [[unlikely]] {
        if (event.LinkedOwnerEntity.get() != this) event.LinkedOwnerEntity = shared_from_this();
        if (linkedEvents_ & LinkBit(event.typeId_)) DispatchToLinked(event, event.typeId_);
    }
}

// Apart from the dispatch, which most entities (they have no links) then run with a small frame.
[[gnu::noinline]] void Entity::DispatchToLinked(Event& event, int16_t eventId) {
    // Held here: a linked entity's dispatch makes itself the event's owner in turn, dropping the
    // event's hold on this one.
    EntityPtr self = shared_from_this();
    auto it = linkedEntities_->find(eventId);
    if (it != linkedEntities_->end() && !it->second.Empty()) {
        // A snapshot: a handler of a linked entity may link or unlink entities of this very set.
        ScratchLists<EntityPtr>::Lease snapshot(linkSnapshots);
        it->second.ForEach([&](uint64_t, const EntityPtr& linked) { snapshot->push_back(linked); });
        for (const EntityPtr& linked : *snapshot) linked->Dispatch(event);
    }
}

EntityPtr Entity::Clone() {
    EntityPtr clone = Ecs::CreateUnnamedEntity();
    clone->Name = Name;
    clone->ConfigPath = ConfigPath;
    // A clone starts the nodes its original holds: its index is made as large as theirs at once.
    if (startedNodes_ > NodeIndex::INLINE_SLOTS / 2) NodesCollector::GrowNodeIndex(*clone, nodeMask_ + 1);
    ScratchLists<ComponentTable::Slot>::Lease copies(cloneCopies);
    for (const Slot& s : table_->slots)
        if (ComponentPtr copy = s.component->Clone()) {
            const int16_t id = copy->TypeId();
            copies->push_back(Slot{id, std::move(copy)});
        }
    struct ClearPending {
        Entity& e;
        ~ClearPending() { e.pendingClone_ = {}; }
    } guard{*clone};
    const std::span<Slot> all(*copies);
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The copies still to come stay readable to node handlers; this one moves into the clone.
        clone->pendingClone_ = all.subspan(i + 1);
        clone->AddComponentOfType(std::move(all[i].component), all[i].id);
    }
    return clone;
}

const NodeList& Ecs::EntitiesWithNode(int16_t nodeTypeId) {
    // A negative id reads as a large one: one comparison rejects both.
    const auto at = static_cast<uint16_t>(nodeTypeId);
    if (at >= tables.entitiesWithNode.size()) return tables.noNodes;
    return tables.entitiesWithNode[at];
}

[[gnu::always_inline]] inline void Ecs::AddNodeToEntity(Entity& entity, const NodeUse& use, Node& node) {
    entity.built_.words[use.Word] |= use.Bit;
    node.built_ = true;
    tables.entitiesWithNode[use.NodeId].Insert(node);
}

[[gnu::always_inline]] inline void Ecs::RemoveNodeFromEntity(Entity& entity, const NodeUse& use, Node& node) {
    tables.entitiesWithNode[use.NodeId].Erase(node);
    entity.built_.words[use.Word] &= ~use.Bit;
    node.built_ = false;
}

void Ecs::Reset() {
    // Handlers still running would be left with freed entities and nodes under them.
    if (held.depth > 0) throw EcsError("the registry cannot be reset while handlers or the node builder run");
    auto& s = S();
    // Lists first: they point at node objects that dropping the entities may free.
    for (NodeList& list : tables.entitiesWithNode) list.Clear();
    for (const EntityPtr& e : s.entities.All()) e->DropEverythingForReset();
    if (s.stub) s.stub->DropEverythingForReset();
    for (const EntityWeak& weak : s.linkOwners)
        if (EntityPtr owner = weak.lock()) owner->linkedEntities_.reset();
    s.linkOwners.clear();
    s.entities.Clear();
    s.stub.reset();
    tables.pool.clear();
    s.systems.clear();
    s.eventHandlers.clear();
    s.nodeAdded.clear();
    s.nodeRemove.clear();
    dispatch.eventDispatch.clear();
    dispatch.nodeAddedDispatch.clear();
    dispatch.nodeRemoveDispatch.clear();
    dispatch.nodeLists = 0;
    tables.componentNodes.clear();
    tables.componentUses.clear();
    tables.componentNodesOf.clear();
    tables.loud.fill(true);
    tables.entitiesWithNode.clear();
    detail::builtNodeLists = nullptr;
    detail::builtNodeListCount = 0;
    tables.spareNodes.clear();
    held.entities.clear();
    held.nodes.clear();
    held.any = false;
    linkSnapshots.Clear();
    nodeChanges.Clear();
    cloneCopies.Clear();
    s.componentTypes = 0;
    dispatch.eventTypes = 0;
    tables.nodesCount = 0;
    EcsUidGenerator::Reset();
    EcsGroupController::Reset();
}

// ---------------------------------------------------------------------------------------------
// Components of an entity

namespace {

// Component tables given back by entities: no slots, but their room kept, and every position zero
// (each removal clears its own entry), so taking one needs no clearing. A kept table links to the
// next through its first position bytes, which are zeroed again when it is taken.
class SpareTables {
public:
    static ComponentTable* Take() {
        if (OSTRUM_KEEP_FREED_BLOCKS && head_) {
            ComponentTable* table = head_;
            std::memcpy(&head_, table->positions.data(), LINK);
            std::memset(table->positions.data(), 0, LINK);
            --count_;
            return table;
        }
        auto* table = new ComponentTable();
        table->slots.reserve(8);
        return table;
    }
    static void Give(ComponentTable* table) noexcept {
        if (!OSTRUM_KEEP_FREED_BLOCKS || count_ >= MAX_KEPT) {
            delete table;
            return;
        }
        std::memcpy(table->positions.data(), &head_, LINK);
        head_ = table;
        ++count_;
    }

private:
    static constexpr std::size_t LINK = sizeof(ComponentTable*);
    static_assert(MAX_COMPONENT_TYPES >= LINK);
    static constexpr std::size_t MAX_KEPT = 512;
    static inline constinit ComponentTable* head_ = nullptr;
    static inline constinit std::size_t count_ = 0;
};

} // namespace

void Entity::ReleaseComponents() noexcept {
    if (table_ == NO_COMPONENTS) return;
    // Taken from the entity first: the components go in their order, the entity already without them.
    ComponentTable* table = std::exchange(table_, NO_COMPONENTS);
    for (const Slot& s : table->slots) table->positions[static_cast<uint16_t>(s.id)] = 0;
    table->slots.clear();
    SpareTables::Give(table);
}

namespace {
[[noreturn, gnu::noinline, gnu::cold]] void ThrowEmptyComponent() { throw EcsError("cannot add an empty component"); }
[[noreturn, gnu::noinline, gnu::cold]] void ThrowComponentOutsideTable(int16_t id) {
    throw EcsError("component type id " + std::to_string(id) + " outside the component table");
}
[[noreturn, gnu::noinline, gnu::cold]] void ThrowComponentHeld(uint64_t entity, int16_t id) {
    throw EcsError("entity " + std::to_string(entity) + " already holds a component of type " + std::to_string(id));
}
[[noreturn, gnu::noinline, gnu::cold]] void ThrowComponentsFull(uint64_t entity) {
    throw EcsError("entity " + std::to_string(entity) + " holds 255 components");
}
} // namespace

void Entity::AddComponentImpl(ComponentPtr component) {
    if (!component) [[unlikely]]
        ThrowEmptyComponent();
    const int16_t id = component->TypeId();
    AddComponentOfType(std::move(component), id);
}

void Entity::AddComponentWithTypeId(ComponentPtr component, int16_t id) {
    AddComponentOfType(std::move(component), id);
}

// Inline here, where the node builder is: an added component goes through one call, not four.
[[gnu::always_inline]] inline void Entity::AddComponentOfType(ComponentPtr&& component, int16_t id) {
    if (id < 0 || id >= MAX_COMPONENT_TYPES) [[unlikely]]
        ThrowComponentOutsideTable(id);
    if (FindRaw(id)) [[unlikely]]
        ThrowComponentHeld(id_, id);
    // Positions are kept in one byte per type id.
    if (table_->slots.size() >= 255) [[unlikely]]
        ThrowComponentsFull(id_);
    if (table_ == NO_COMPONENTS) table_ = SpareTables::Take();
    IComponent& added = *component;
    table_->slots.push_back(Slot{id, std::move(component)});
    table_->positions[id] = static_cast<uint8_t>(table_->slots.size());
    GroupComponent* group = added.isGroup_ ? added.AsGroupComponent() : nullptr;
    if (group) [[unlikely]] {
        groupTypes_[id] = true;
        tables.loud[id] = true;
    }
    if (isRegistered_) Ecs::HandleComponentAdd(added, *this, id, group);
}

void Entity::RemoveAt(std::size_t index) {
    // Held here until node updates are done, so node-removed handlers can still read it.
    std::vector<Slot>& slots = table_->slots;
    const int16_t id = slots[index].id;
    ComponentPtr removed = std::move(slots[index].component);
    table_->positions[id] = 0;
    // The last one added is often the first to go: then nothing moves.
    if (index + 1 == slots.size()) {
        slots.pop_back();
    } else {
        slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(index));
        for (std::size_t i = index; i < slots.size(); ++i) table_->positions[slots[i].id] = static_cast<uint8_t>(i + 1);
    }
    if (slots.empty()) ReleaseComponents();
    if (isRegistered_) Ecs::HandleComponentRemove(*removed, *this, id);
}

// ---------------------------------------------------------------------------------------------
// Node building

namespace {
[[noreturn, gnu::noinline, gnu::cold]] void ThrowForeignNodeFactory(const NodeMetaData& m) {
    throw EcsError("the factory of node " + std::string(m.Name) + " makes a node of another type");
}
[[noreturn, gnu::noinline, gnu::cold]] void ThrowNoSetter(const NodeMetaData& m) {
    throw EcsError("node " + std::string(m.Name) + " has no setter for a component it is filed under");
}
} // namespace

// Moves the entity's node index to a table of the given size (a power of two larger than the
// index's), placing every started node in it anew; the table it leaves, if lent, goes back.
[[gnu::noinline]] void NodesCollector::GrowNodeIndex(Entity& entity, std::size_t size) {
    NodeTable grown = LendNodeTable(size);
    NodeSlot* const to = grown.data();
    const uint32_t grownMask = static_cast<uint32_t>(size - 1);
    const NodeSlot* const from = entity.nodeSlots_;
    for (uint32_t k = 0; k <= entity.nodeMask_; ++k) {
        Node* const node = from[k];
        if (!node) continue;
        uint32_t i = static_cast<uint16_t>(NodeIndex::IdOf(*node)) & grownMask;
        while (to[i]) i = (i + 1) & grownMask;
        to[i] = node;
        node->indexSlot_ = static_cast<int16_t>(i);
    }
    if (entity.nodeSlots_ == entity.inlineNodes_) std::fill_n(entity.inlineNodes_, NodeIndex::INLINE_SLOTS, nullptr);
    else GiveBackNodeTable(std::move(entity.nodeTable_));
    entity.nodeTable_ = std::move(grown);
    entity.nodeSlots_ = to;
    entity.nodeMask_ = grownMask;
}

// A node object for the entity: a spare one of a removed entity when there is one.
[[gnu::always_inline]] inline Node* NodesCollector::StartNode(Entity& entity, const NodeMetaData& m, uint32_t freeSlot) {
    auto& spare = tables.spareNodes[m.Id];
    Node* started;
    if (!spare.empty()) {
        started = spare.back().get();
        started->self_.ptr = std::move(spare.back());
        spare.pop_back();
    } else {
        NodePtr node = m.CreateMethod();
        // Handlers get the node of their binding's node id without a class check, so a factory
        // must make nodes of its own id.
        if (!node || node->NodeTypeId() != m.Id) [[unlikely]]
            ThrowForeignNodeFactory(m);
        started = node.get();
        // Spares go back to their type's list, so a reused node keeps the id it was given here.
        started->indexId_ = m.Id;
        started->self_.ptr = std::move(node);
    }
    started->entity_ = &entity;
    // At most half of the index is used: one more node must leave 2 * count <= size. The slot the
    // look-up for the node stopped at is free for it, unless the index grows first.
    const uint32_t count = entity.startedNodes_;
    if (2 * count >= entity.nodeMask_) [[unlikely]] {
        GrowNodeIndex(entity, 2 * (static_cast<std::size_t>(entity.nodeMask_) + 1));
        const uint32_t mask = entity.nodeMask_;
        freeSlot = static_cast<uint16_t>(m.Id) & mask;
        while (entity.nodeSlots_[freeSlot]) freeSlot = (freeSlot + 1) & mask;
    }
    entity.startedNodes_ = static_cast<uint16_t>(count + 1);
    entity.nodeSlots_[freeSlot] = started;
    started->indexSlot_ = static_cast<int16_t>(freeSlot);
    return started;
}

// The node of a type the entity has started, or none; the id was checked when the tables were filled.
[[gnu::always_inline]] inline Node* NodesCollector::StartedNode(const Entity& entity, int16_t nodeTypeId) {
    return NodeIndex::Find(entity.nodeSlots_, entity.nodeMask_, nodeTypeId);
}

// The same, telling where the search stopped: the node's slot, or the free slot a new one takes.
[[gnu::always_inline]] inline Node* NodesCollector::StartedNode(const Entity& entity, int16_t nodeTypeId,
                                                                uint32_t& stop) {
    const NodeSlot* const slots = entity.nodeSlots_;
    const uint32_t mask = entity.nodeMask_;
    uint32_t i = static_cast<uint16_t>(nodeTypeId) & mask;
    Node* node;
    while ((node = slots[i]) && node->indexId_ != nodeTypeId) i = (i + 1) & mask;
    stop = i;
    return node;
}

// Stores a component into a node field, counting only a real change from empty to set: a handler
// that puts a removed component back must not count it twice.
[[gnu::always_inline]] inline void NodesCollector::SetNodeField(IComponent* component, int8_t index, bool isNot,
                                                                Node& node, const NodeMetaData& m) {
    if (index < 0) [[unlikely]]
        ThrowNoSetter(m);
    node.fieldSlots_[index] = component;
    const uint32_t bit = 1u << index;
    if (node.countedFields_ & bit) return;
    node.countedFields_ |= bit;
    if (isNot) ++node.NotFieldsCount;
    else ++node.FieldsCount;
}

// A node may be built unless the entity is being removed, or a clone in progress is still to
// receive one of the node's excluded components (which would drop it again at once).
[[gnu::always_inline]] inline bool NodesCollector::CanBuild(const Entity& entity, const NodeUse& use) {
    if (entity.IsBeingRemoved()) return false;
    if (!use.HasNotFields || entity.pendingClone_.empty()) return true;
    for (int16_t id : use.Meta->NotFields)
        for (const ComponentTable::Slot& pending : entity.pendingClone_)
            if (pending.id == id) return false;
    return true;
}

namespace {

[[gnu::always_inline]] inline bool IsFilled(const Node& node, const NodeUse& use) {
    return node.FieldsCount == use.Counted && node.NotFieldsCount == 0;
}

// The nodes one update is to announce, in walk order. Most components take part in a few nodes, so
// the list lives on the stack; a longer one goes to a reused scratch list.
class ChangeList {
public:
    explicit ChangeList(std::size_t most) {
        if (most > INLINE) lease_.emplace(nodeChanges);
    }
    void Push(const NodeUse* use) {
        if (lease_) (*lease_)->push_back(use);
        else inline_[size_++] = use;
    }
    std::span<const NodeUse* const> Items() {
        if (lease_) return **lease_;
        return {inline_.data(), size_};
    }

private:
    static constexpr std::size_t INLINE = 16;
    std::array<const NodeUse*, INLINE> inline_;
    std::size_t size_ = 0;
    std::optional<ScratchLists<const NodeUse*>::Lease> lease_;
};

// The uses of a component type whose id was checked when the component was added.
[[gnu::always_inline]] inline const NodeTables::ComponentNodes& NodesOf(int16_t componentTypeId) {
    if (static_cast<std::size_t>(componentTypeId) >= tables.componentNodesOf.size()) [[unlikely]]
        NodesCollector::NodesOfComponent(componentTypeId); // reports the id
    return tables.componentNodesOf[static_cast<std::size_t>(componentTypeId)];
}

} // namespace

// A node started by its key, holding the entity's components it names that are already present.
Node* NodesCollector::StartNodeFromKey(Entity& entity, const NodeUse& use, uint32_t freeSlot) {
    const NodeMetaData& m = *use.Meta;
    Node* node = StartNode(entity, m, freeSlot);
    node->HasSettedKey = true;
    const std::span<const int16_t> ids = m.ComponentIds;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        if (ids[k] == ids[static_cast<std::size_t>(use.Field)]) continue;
        if (IComponent* present = entity.FindRaw(ids[k]))
            SetNodeField(present, static_cast<int8_t>(k), m.IsNotField(ids[k]), *node, m);
    }
    return node;
}

// Sends a node event. With no handler bound to the node type nobody can see it, neither here nor
// on linked entities (they walk the same list), so none is made.
template <class E>
[[gnu::always_inline]] inline void NodesCollector::Announce(Entity& entity, int16_t nodeTypeId) {
    const auto& lists = E::TYPE_ID == NodeAddedEvent::TYPE_ID ? dispatch.nodeAddedDispatch : dispatch.nodeRemoveDispatch;
    if (!HasHandlers(lists, nodeTypeId)) return;
    ++nodeEventsSent;
    E event(nodeTypeId);
    entity.Dispatch(event);
}

// Puts the added component into its field of the use's node, starting the node if need be.
// Answers the node, or none while a keyed node still waits for its key.
[[gnu::always_inline]] inline Node* NodesCollector::SetAddedField(Entity& entity, IComponent& component,
                                                                  const NodeUse& use) {
    uint32_t slot;
    Node* node = StartedNode(entity, use.NodeId, slot);
    if (!node) {
        if (use.NeedsKey && !use.IsKey) return nullptr;
        node = use.NeedsKey ? StartNodeFromKey(entity, use, slot) : StartNode(entity, *use.Meta, slot);
    } else if (use.IsKey) {
        node->HasSettedKey = true;
    }
    SetNodeField(&component, use.Field, use.IsNot, *node, *use.Meta);
    return node;
}

// No node of the component's types has handlers: nothing can run while the nodes change, so each
// node is brought to its new state as the walk reaches it.
[[gnu::always_inline]] inline void NodesCollector::AddQuietly(Entity& entity, IComponent& component,
                                                               std::span<const NodeUse> uses) {
    for (const NodeUse& use : uses) {
        Node* node = SetAddedField(entity, component, use);
        if (!node) continue;
        const bool filled = IsFilled(*node, use);
        if (!node->built_ && filled && CanBuild(entity, use)) Ecs::AddNodeToEntity(entity, use, *node);
        else if (node->built_ && !filled) Ecs::RemoveNodeFromEntity(entity, use, *node);
    }
}

void NodesCollector::UpdateNodesOnComponentAdd(Entity& entity, IComponent& component) {
    OnAdd(entity, component, component.TypeId());
}

[[gnu::always_inline]] inline void NodesCollector::OnAdd(Entity& entity, IComponent& component, int16_t t) {
    const NodeTables::ComponentNodes& nodes = NodesOf(t);
    if (nodes.count == 0) return;
    const std::span<const NodeUse> uses(nodes.uses, nodes.count);
    if (nodes.quiet) AddQuietly(entity, component, uses);
    else AddAnnounced(entity, component, uses);
}

// Some node of the component's types has handlers: nodes are built as their fields fill, and the
// handlers run once every field is set; what they change meanwhile is reconciled at the end.
void NodesCollector::AddAnnounced(Entity& entity, IComponent& component, std::span<const NodeUse> uses) {
    HoldScope hold;
    const uint64_t sentBefore = nodeEventsSent;
    ChangeList added(uses.size()), removed(uses.size());

    for (const NodeUse& use : uses) {
        Node* node = SetAddedField(entity, component, use);
        if (!node) continue;
        // No handler runs before every field is set, so each node can be built as soon as its
        // own fields are; the announcements follow below.
        const bool filled = IsFilled(*node, use);
        if (!node->built_ && filled && CanBuild(entity, use)) {
            Ecs::AddNodeToEntity(entity, use, *node);
            if (HasHandlers(dispatch.nodeAddedDispatch, use.NodeId)) added.Push(&use);
        } else if (node->built_ && !filled) {
            removed.Push(&use);
        }
    }
    for (const NodeUse* use : added.Items()) {
        if (!entity.isRegistered_) return;
        Node* node = StartedNode(entity, use->NodeId);
        if (node && node->built_) Announce<NodeAddedEvent>(entity, use->NodeId);
    }
    for (const NodeUse* use : removed.Items()) {
        if (!entity.isRegistered_) return;
        Node* node = StartedNode(entity, use->NodeId);
        if (!node || !node->built_ || IsFilled(*node, *use)) continue;
        Announce<NodeRemoveEvent>(entity, use->NodeId);
        if (!entity.isRegistered_) return;
        if (node->built_) Ecs::RemoveNodeFromEntity(entity, *use, *node);
    }
    if (nodeEventsSent != sentBefore) Reconcile(entity, uses);
}

namespace {

// Empties a node field that still holds the removed component, uncounting it. A handler may have
// put a component of this type back meanwhile: then the field is its, and stays.
[[gnu::always_inline]] inline bool ClearField(IComponent*& slot, uint32_t& counted, int32_t& fieldsCount,
                                              const NodeUse& use, const IComponent& component) {
    if (slot != &component) return false;
    slot = nullptr;
    const uint32_t bit = 1u << use.Field;
    if (!use.IsNot && (counted & bit)) {
        counted &= ~bit;
        --fieldsCount;
    }
    return true;
}

} // namespace

// The removal counterpart of AddQuietly: one walk that takes each node down and clears its field.
void NodesCollector::RemoveQuietly(Entity& entity, IComponent& component, std::span<const NodeUse> uses) {
    // No node starts here, so the index stays where it is for the whole walk.
    const NodeSlot* const slots = entity.nodeSlots_;
    const uint32_t mask = entity.nodeMask_;
    for (const NodeUse& use : uses) {
        Node* node = NodeIndex::Find(slots, mask, use.NodeId);
        if (!node) continue;
        if (use.IsKey) node->HasSettedKey = false;
        IComponent*& slot = node->fieldSlots_[use.Field];
        const uint32_t bit = 1u << use.Field;
        if (use.IsNot) {
            if (node->countedFields_ & bit) {
                node->countedFields_ &= ~bit;
                --node->NotFieldsCount;
            }
            ClearField(slot, node->countedFields_, node->FieldsCount, use, component);
            if (!node->built_ && IsFilled(*node, use) && CanBuild(entity, use))
                Ecs::AddNodeToEntity(entity, use, *node);
        } else {
            if (node->built_) Ecs::RemoveNodeFromEntity(entity, use, *node);
            // ClearField for a counted field.
            if (slot == &component) {
                slot = nullptr;
                if (node->countedFields_ & bit) {
                    node->countedFields_ &= ~bit;
                    --node->FieldsCount;
                }
            }
        }
    }
}

void NodesCollector::UpdateNodesOnComponentRemove(Entity& entity, IComponent& component) {
    OnRemove(entity, component, component.TypeId());
}

[[gnu::always_inline]] inline void NodesCollector::OnRemove(Entity& entity, IComponent& component, int16_t t) {
    const NodeTables::ComponentNodes& nodes = NodesOf(t);
    if (nodes.count == 0) return;
    const std::span<const NodeUse> uses(nodes.uses, nodes.count);
    if (nodes.quiet) RemoveQuietly(entity, component, uses);
    else RemoveAnnounced(entity, component, uses);
}

void NodesCollector::RemoveAnnounced(Entity& entity, IComponent& component, std::span<const NodeUse> uses) {
    HoldScope hold;

    // A handler error must not leave nodes pointing at the removed component, which dies with the
    // call: its fields are cleared and nodes the entity no longer holds are taken down, unannounced.
    try {
        AnnounceRemoval(entity, component, uses);
    } catch (...) {
        ClearRemovedFields(entity, uses, component, true);
        throw;
    }
}

void NodesCollector::AnnounceRemoval(Entity& entity, IComponent& component, std::span<const NodeUse> uses) {
    const uint64_t sentBefore = nodeEventsSent;
    ChangeList added(uses.size()), removed(uses.size());
    // One walk over the uses: fields of nodes that are not announced are cleared at once; the nodes
    // to announce keep the component until their handlers have run.
    for (const NodeUse& use : uses) {
        Node* node = StartedNode(entity, use.NodeId);
        if (!node) continue;
        if (use.IsKey) node->HasSettedKey = false;
        if (use.IsNot) {
            const uint32_t bit = 1u << use.Field;
            if (node->countedFields_ & bit) {
                node->countedFields_ &= ~bit;
                --node->NotFieldsCount;
            }
            if (!node->built_ && IsFilled(*node, use) && CanBuild(entity, use)) {
                Ecs::AddNodeToEntity(entity, use, *node);
                added.Push(&use);
                continue;
            }
        } else if (node->built_) {
            removed.Push(&use);
            continue;
        }
        ClearField(node->fieldSlots_[use.Field], node->countedFields_, node->FieldsCount, use, component);
    }
    for (const NodeUse* use : added.Items()) {
        if (!entity.isRegistered_) return;
        Node* node = StartedNode(entity, use->NodeId);
        if (node && node->built_) Announce<NodeAddedEvent>(entity, use->NodeId);
    }
    for (const NodeUse* use : removed.Items()) {
        if (!entity.isRegistered_) return;
        Node* node = StartedNode(entity, use->NodeId);
        if (!node || !node->built_) continue;
        // The node still holds the removed component while its handlers run.
        Announce<NodeRemoveEvent>(entity, use->NodeId);
        if (!entity.isRegistered_) return;
        if (node->built_) Ecs::RemoveNodeFromEntity(entity, *use, *node);
    }
    if (!entity.isRegistered_) return;
    for (std::span<const NodeUse* const> changed : {added.Items(), removed.Items()})
        for (const NodeUse* use : changed)
            if (Node* node = StartedNode(entity, use->NodeId))
                ClearField(node->fieldSlots_[use->Field], node->countedFields_, node->FieldsCount, *use, component);
    if (nodeEventsSent != sentBefore) Reconcile(entity, uses);
}

void NodesCollector::ClearRemovedFields(Entity& entity, std::span<const NodeUse> uses, IComponent& component,
                                        bool dropUnfilled) {
    if (!entity.isRegistered_ || !entity.startedNodes_) return;
    for (const NodeUse& use : uses) {
        Node* node = StartedNode(entity, use.NodeId);
        if (!node || !ClearField(node->fieldSlots_[use.Field], node->countedFields_, node->FieldsCount, use, component)) continue;
        if (dropUnfilled && node->built_ && !IsFilled(*node, use)) Ecs::RemoveNodeFromEntity(entity, use, *node);
    }
}

// After handlers changed the entity while its nodes were being updated, brings every node of the
// component's types in line with what the entity holds now, announcing each real transition.
void NodesCollector::Reconcile(Entity& entity, std::span<const NodeUse> uses) {
    for (const NodeUse& use : uses) {
        if (!entity.isRegistered_) return;
        Node* node = StartedNode(entity, use.NodeId);
        if (!node) continue;
        const bool filled = IsFilled(*node, use);
        if (!node->built_ && filled && CanBuild(entity, use)) {
            Ecs::AddNodeToEntity(entity, use, *node);
            Announce<NodeAddedEvent>(entity, use.NodeId);
        } else if (node->built_ && !filled) {
            Announce<NodeRemoveEvent>(entity, use.NodeId);
            if (entity.isRegistered_ && node->built_) Ecs::RemoveNodeFromEntity(entity, use, *node);
        }
    }
}

NodePtr NodesCollector::GetNode(Entity& entity, int16_t nodeTypeId) {
    Node* node = entity.BuiltNode(nodeTypeId);
    if (!node) return nullptr;
    return node->self_.ptr;
}

} // namespace OstrumEcs
