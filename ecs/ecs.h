/*
 * Declares the static interface through which a program creates entities, registers systems, looks
 * up event handlers and reads nodes by type. Everything is a static member, so callers hold no
 * registry object and all of them work on the same state. Typed access is a thin template layer: a
 * system type is turned into a key and a node type into its TYPE_ID, the untyped functions do the
 * lookup, and the result is cast back to the requested type. Node building and the registry reach
 * into each other's private parts through mutual friendship, so a change to either class's private
 * functions can affect the other.
 */
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "ecs/entity.h"
#include "ecs/group.h"
#include "ecs/node.h"
#include "ecs/system.h"

namespace OstrumEcs {

// A forward declaration is enough here because NodeUse appears only in references and in span
// parameters of declarations. Code that walks such a span needs the full type.
struct NodeUse;

// The node-building half of the registry: which node types each component type takes part in.
class NodesCollector {
public:
    static NodePtr GetNode(Entity& entity, int16_t nodeTypeId);
    // Goes through GetNode, so it has the same effects as fetching the node, and it needs a
    // non-const entity for that reason.
    static bool HasNode(Entity& entity, int16_t nodeTypeId) { return GetNode(entity, nodeTypeId) != nullptr; }
    static const std::vector<NodeMetaData>& NodesOfComponent(int16_t componentTypeId);

    static void UpdateNodesOnComponentAdd(Entity& entity, IComponent& component);
    static void UpdateNodesOnComponentRemove(Entity& entity, IComponent& component);

private:
    friend class Ecs;
    friend class Entity;
    static void OnAdd(Entity& entity, IComponent& component, int16_t typeId);
    static void OnRemove(Entity& entity, IComponent& component, int16_t typeId);
    // The span is a view that owns nothing, so the array behind it must stay alive and unmoved
    // until the call returns.
    static void AddAnnounced(Entity& entity, IComponent& component, std::span<const NodeUse> uses);
    static void RemoveAnnounced(Entity& entity, IComponent& component, std::span<const NodeUse> uses);
    static void Reconcile(Entity& entity, std::span<const NodeUse> uses);
    static Node* StartNode(Entity& entity, const NodeMetaData& m, uint32_t freeSlot);
    static Node* StartedNode(const Entity& entity, int16_t nodeTypeId);
    static Node* StartedNode(const Entity& entity, int16_t nodeTypeId, uint32_t& stop);
    static void GrowNodeIndex(Entity& entity, std::size_t size);
    static Node* StartNodeFromKey(Entity& entity, const NodeUse& use, uint32_t freeSlot);
    static Node* SetAddedField(Entity& entity, IComponent& component, const NodeUse& use);
    // The field index is an int8_t, so a field position above 127 cannot be passed.
    static void SetNodeField(IComponent* component, int8_t index, bool isNot, Node& node, const NodeMetaData& m);
    static bool CanBuild(const Entity& entity, const NodeUse& use);
    // E appears in none of the parameters and cannot be deduced, so a caller has to name it, as in
    // Announce<E>(entity, id).
    template <class E>
    static void Announce(Entity& entity, int16_t nodeTypeId);
    static void AddQuietly(Entity& entity, IComponent& component, std::span<const NodeUse> uses);
    static void RemoveQuietly(Entity& entity, IComponent& component, std::span<const NodeUse> uses);
    static void AnnounceRemoval(Entity& entity, IComponent& component, std::span<const NodeUse> uses);
    static void ClearRemovedFields(Entity& entity, std::span<const NodeUse> uses, IComponent& component,
                                   bool dropUnfilled);
};

// The process-wide registry: entity table, node-table pool, handler tables and systems.
class Ecs {
public:
    // --- tables (filled once at start-up by the registry) ---
    static void FillComponentsIds(int componentTypesCount, int eventTypesCount);
    static void FillNodesIds(std::span<const NodeMetaData> nodes, int16_t nodesCount);
    static void FillEventsIds(std::span<const SystemBindEntry> systemsInDeclarationOrder);
    static void SortEventHandlers();
    static int16_t NodesCount();
    // Counted as int, while type ids are passed around as int16_t: an id above 32767 would not fit
    // the lookups.
    static int ComponentTypesCount();
    static int EventTypesCount();

    // --- entities ---
    static EntityPtr CreateEntity() { return CreateUnnamedEntity(); }
    static EntityPtr CreateEntity(std::optional<std::string> name);
    // A name given as text is written straight into the entity, where the length of a literal is
    // known; a null pointer gives no name.
    static EntityPtr CreateEntity(const char* name) {
        // The entity is created first and named afterwards, so whatever runs during creation does
        // not yet see the name.
        EntityPtr entity = CreateUnnamedEntity();
        // The test must come first, since building a std::string from a null pointer is undefined
        // behaviour.
        if (name) entity->Name.emplace(name);
        return entity;
    }
    static void RegisterEntity(const EntityPtr& entity);
    static EntityPtr GetEntity(uint64_t id);
    static EntityPtr FindEntity(uint64_t id);
    static void RemoveEntity(const EntityPtr& entity);
    static void FillPool(std::size_t capacity);
    static std::size_t PoolSize();
    static std::size_t EntitiesCount();
    static void InitStubEntity();
    static const EntityPtr& STUB();

    // --- systems ---
    template <class T>
    static T& RegisterSystem(bool isActive) {
        // Needs a T that can be built without arguments; a system with constructor arguments goes
        // through the overload that takes a ready object.
        return RegisterSystem<T>(std::make_unique<T>(), isActive);
    }
    template <class T>
    static T& RegisterSystem(std::unique_ptr<T> system, bool isActive) {
        // Taken before the move, because the pointer is empty once ownership has been handed over.
        // The reference is to the object itself, which does not change address when its owner
        // does.
        T& ref = *system;
        // The key comes from T as written, not from the object's dynamic type: a Derived passed as
        // unique_ptr<Base> is filed under Base, and GetSystem<Derived> would ask for a different
        // key.
        RegisterSystemImpl(SystemKeyOf<T>(), SystemNameOf<T>(), std::move(system), isActive);
        return ref;
    }
    template <class T>
    static void SetSystemActive(bool isActive) {
        SystemByKey(SystemKeyOf<T>(), SystemNameOf<T>()).SetIsActive(isActive);
    }
    template <class T>
    static T& GetSystem() {
        // The downcast is unchecked. It holds because RegisterSystem files an object under the key
        // of the same T that is used here, so a key must never be shared by two types.
        return static_cast<T&>(SystemByKey(SystemKeyOf<T>(), SystemNameOf<T>()));
    }
    template <class T>
    static bool IsSystemRegistered() {
        // FindSystem reports a missing system as null, whereas GetSystem returns a reference and
        // cannot, so ask here first when a system may be absent.
        return FindSystem(SystemKeyOf<T>()) != nullptr;
    }
    static EcsSystem* FindSystem(SystemKey key);
    static std::size_t SystemsCount();

    // --- dispatch ---
    static const std::vector<Binding>& GetHandlers(const Event& event);
    static const std::vector<Binding>& EventHandlers(int16_t eventTypeId);
    static const std::vector<Binding>& NodeAddedHandlers(int16_t nodeTypeId);
    static const std::vector<Binding>& NodeRemoveHandlers(int16_t nodeTypeId);
    static std::size_t BindingsCount();
    static void LinkEntities(int16_t eventId, const EntityPtr& owner, const EntityPtr& linked);
    static void UnlinkEntities(int16_t eventId, const EntityPtr& owner, const EntityPtr& linked);

    // --- nodes by type ---
    static const NodeList& EntitiesWithNode(int16_t nodeTypeId);
    // A snapshot of the nodes of a type in build order; check IsBuilt() before use if handlers run.
    template <class N>
    static std::vector<std::shared_ptr<N>> NodesOf() {
        const NodeList& list = EntitiesWithNode(N::TYPE_ID);
        std::vector<std::shared_ptr<N>> out;
        out.reserve(list.Size());
        // Each entry shares ownership of its node, so a node removed while the caller walks the
        // result still exists in memory. With three nodes listed, a handler that removes the third
        // while the first is processed leaves the third pointer valid, though the node is no
        // longer in use.
        list.ForEach([&](uint64_t, const NodePtr& n) { out.push_back(std::static_pointer_cast<N>(n)); });
        return out;
    }
    template <class N>
    static std::shared_ptr<N> FirstNode() {
        // Null for an empty list. Otherwise it points at the list's own entry, so it is copied at
        // once and not kept.
        const NodePtr* first = EntitiesWithNode(N::TYPE_ID).First();
        return first ? std::static_pointer_cast<N>(*first) : nullptr;
    }
    template <class N>
    static std::shared_ptr<N> NodeOfEntity(Entity& entity) {
        // Casting an empty pointer gives an empty pointer, so an entity without the node yields
        // null and the caller must test for it.
        return std::static_pointer_cast<N>(NodesCollector::GetNode(entity, N::TYPE_ID));
    }

    // Clears every table, entity, system and counter of the process (tests start from id 0).
    static void Reset();

private:
    friend class Entity;
    friend class NodesCollector;
    static void RemakeDispatchLists();
    static void RemakeQuietComponents();
    // Takes the system by value as a unique_ptr, so ownership passes in with the call.
    static void RegisterSystemImpl(SystemKey key, std::string_view name, std::unique_ptr<EcsSystem> system,
                                   bool isActive);
    static EcsSystem& SystemByKey(SystemKey key, std::string_view name);
    static EntityPtr NewEntity();
    static EntityPtr CreateUnnamedEntity();
    static void InsertCreated(const EntityPtr& entity);
    static void RemoveComponentsOfRemoved(Entity& entity);
    static void ReleaseStartedNodes(Entity& entity, bool hold);
    static void HandleComponentAdd(IComponent& component, Entity& entity, int16_t typeId, GroupComponent* group);
    static void HandleComponentRemove(IComponent& component, Entity& entity, int16_t typeId);
    static void AddNodeToEntity(Entity& entity, const NodeUse& use, Node& node);
    static void RemoveNodeFromEntity(Entity& entity, const NodeUse& use, Node& node);
};

} // namespace OstrumEcs
