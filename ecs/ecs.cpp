#include "ecs/ecs.h"

#include <algorithm>
#include <exception>

#include "ecs/stub.h"

namespace OstrumEcs {

namespace {

struct SystemSlot {
    std::unique_ptr<EcsSystem> system;
    std::string_view name;
};

struct EcsState {
    int componentTypes = 0;
    int eventTypes = 0;
    int16_t nodesCount = 0;
    std::vector<std::vector<NodeMetaData>> componentNodes; // per component type id
    std::vector<std::vector<Binding>> eventHandlers;       // per event type id
    std::unordered_map<int16_t, std::vector<Binding>> nodeAdded;
    std::unordered_map<int16_t, std::vector<Binding>> nodeRemove;
    const std::vector<Binding> emptyHandlers;
    std::unordered_map<uint64_t, EntityPtr> entities;
    // Entities that have had links, so Reset can break link cycles among removed entities too.
    std::vector<EntityWeak> linkOwners;
    std::deque<std::unique_ptr<NodeArray>> pool;
    EntityPtr stub;
    std::unordered_map<SystemKey, SystemSlot> systems;
    std::vector<OrderedMap<uint64_t, NodePtr>> entitiesWithNode;
    const OrderedMap<uint64_t, NodePtr> noNodes;
};

EcsState& S() {
    static EcsState state;
    return state;
}

bool IsFilled(const Node& node, const NodeMetaData& m) {
    return node.FieldsCount == m.ComponentFieldsCount && node.NotFieldsCount == 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Tables

void Ecs::FillComponentsIds(int componentTypesCount, int eventTypesCount) {
    if (componentTypesCount <= 0 || componentTypesCount > MAX_COMPONENT_TYPES)
        throw EcsError("component type count out of range");
    auto& s = S();
    s.componentTypes = componentTypesCount;
    s.eventTypes = eventTypesCount;
    s.eventHandlers.assign(eventTypesCount, {});
    s.componentNodes.assign(componentTypesCount, {});
}

void Ecs::FillNodesIds(std::span<const NodeMetaData> nodes, int16_t nodesCount) {
    auto& s = S();
    if (s.componentNodes.empty()) throw EcsError("component tables must be filled before the node metadata");
    for (const NodeMetaData& m : nodes) {
        if (m.Id < 0 || m.Id >= nodesCount) throw EcsError("node type id " + std::to_string(m.Id) + " out of range");
        for (int16_t c : m.ComponentIds) {
            if (c < 0 || c >= static_cast<int>(s.componentNodes.size()))
                throw EcsError("node " + std::string(m.Name) + " names component id " + std::to_string(c) +
                               " outside the component table");
            s.componentNodes[c].push_back(m);
        }
    }
    s.entitiesWithNode.clear();
    s.entitiesWithNode.resize(nodesCount + 1);
    // Written last: a failed registration leaves the count at 0, so no entity can be made.
    s.nodesCount = nodesCount;
}

void Ecs::FillEventsIds(std::span<const SystemBindEntry> systemsInDeclarationOrder) {
    auto& s = S();
    std::vector<Binding> all;
    for (const SystemBindEntry& entry : systemsInDeclarationOrder) {
        EcsSystem* system = FindSystem(entry.Key);
        if (!system) throw EcsError("system " + std::string(entry.Name) + " has handlers but is not registered");
        entry.Bind(system, all);
    }
    for (auto& list : s.eventHandlers) list.clear();
    s.nodeAdded.clear();
    s.nodeRemove.clear();
    for (const Binding& b : all) {
        if (b.EventTypeId < 0 || b.EventTypeId >= s.eventTypes)
            throw EcsError("event type id " + std::to_string(b.EventTypeId) + " outside the handler table");
        if (b.EventTypeId == NodeAddedEvent::TYPE_ID) s.nodeAdded[b.NodeTypeId].push_back(b);
        else if (b.EventTypeId == NodeRemoveEvent::TYPE_ID) s.nodeRemove[b.NodeTypeId].push_back(b);
        else s.eventHandlers[b.EventTypeId].push_back(b);
    }
    // Lists are filed in ascending priority; ties keep system declaration order, then method order.
    auto byPriority = [](const Binding& a, const Binding& b) { return a.Priority < b.Priority; };
    for (auto& list : s.eventHandlers) std::stable_sort(list.begin(), list.end(), byPriority);
    for (auto& [id, list] : s.nodeAdded) std::stable_sort(list.begin(), list.end(), byPriority);
    for (auto& [id, list] : s.nodeRemove) std::stable_sort(list.begin(), list.end(), byPriority);
}

void Ecs::SortEventHandlers() {
    auto byPriority = [](const Binding& a, const Binding& b) { return a.Priority < b.Priority; };
    for (auto& list : S().eventHandlers) std::stable_sort(list.begin(), list.end(), byPriority);
}

int16_t Ecs::NodesCount() { return S().nodesCount; }
int Ecs::ComponentTypesCount() { return S().componentTypes; }
int Ecs::EventTypesCount() { return S().eventTypes; }

const std::vector<NodeMetaData>& NodesCollector::NodesOfComponent(int16_t componentTypeId) {
    auto& s = S();
    if (componentTypeId < 0 || componentTypeId >= static_cast<int>(s.componentNodes.size()))
        throw EcsError("component type id " + std::to_string(componentTypeId) + " outside the component table");
    return s.componentNodes[componentTypeId];
}

// ---------------------------------------------------------------------------------------------
// Entities

std::unique_ptr<NodeArray> Ecs::TakeArray() {
    auto& s = S();
    if (!s.pool.empty()) {
        auto array = std::move(s.pool.front());
        s.pool.pop_front();
        return array;
    }
    return std::make_unique<NodeArray>(s.nodesCount + 1);
}

EntityPtr Ecs::CreateEntity(std::optional<std::string> name) {
    auto& s = S();
    // Entities made before the node registry is filled would get arrays too small for any node.
    if (s.nodesCount <= 0) throw EcsError("the ECS registry must be filled before entities are created");
    auto entity = std::make_shared<Entity>();
    entity->id_ = EcsUidGenerator::GetNewUid();
    if (s.pool.size() >= 2) {
        entity->nodesInBuild_ = TakeArray();
        entity->buildedNodes_ = TakeArray();
    } else {
        entity->nodesInBuild_ = std::make_unique<NodeArray>(s.nodesCount + 1);
        entity->buildedNodes_ = std::make_unique<NodeArray>(s.nodesCount + 1);
    }
    entity->Name = std::move(name);
    RegisterEntity(entity);
    return entity;
}

void Ecs::RegisterEntity(const EntityPtr& entity) {
    auto& s = S();
    if (!s.entities.emplace(entity->Id(), entity).second)
        throw EcsError("entity id " + std::to_string(entity->Id()) + " is already registered");
    entity->isRegistered_ = true;
}

EntityPtr Ecs::GetEntity(uint64_t id) {
    auto e = FindEntity(id);
    if (!e) throw EcsError("entity id " + std::to_string(id) + " is not registered");
    return e;
}

EntityPtr Ecs::FindEntity(uint64_t id) {
    auto& s = S();
    auto it = s.entities.find(id);
    return it == s.entities.end() ? nullptr : it->second;
}

void Ecs::RemoveEntity(const EntityPtr& entity) {
    if (!entity || !entity->isRegistered_ || entity->beingRemoved_) return;
    auto& s = S();
    EntityPtr keep = entity;
    // Cleared on every path: a handler error leaves the entity registered with the components it
    // still holds, and a later RemoveEntity removes it.
    struct ClearBeingRemoved {
        Entity& e;
        ~ClearBeingRemoved() { e.beingRemoved_ = false; }
    } guard{*entity};
    entity->beingRemoved_ = true;
    entity->RemoveAllComponents();
    s.entities.erase(entity->id_);
    for (int16_t id : entity->startedNodes_) {
        NodePtr& inBuild = (*entity->nodesInBuild_)[id];
        if (inBuild) {
            if (inBuild->built_) s.entitiesWithNode[id].Erase(entity->id_);
            inBuild->entity_ = nullptr;
            inBuild->built_ = false;
            inBuild.reset();
        }
        (*entity->buildedNodes_)[id].reset();
    }
    entity->startedNodes_.clear();
    s.pool.push_back(std::move(entity->buildedNodes_));
    s.pool.push_back(std::move(entity->nodesInBuild_));
    entity->isRegistered_ = false;
}

void Ecs::FillPool(std::size_t capacity) {
    auto& s = S();
    if (s.nodesCount <= 0) throw EcsError("the ECS registry must be filled before the node pool");
    while (s.pool.size() < capacity) s.pool.push_back(std::make_unique<NodeArray>(s.nodesCount + 1));
}

std::size_t Ecs::PoolSize() { return S().pool.size(); }
std::size_t Ecs::EntitiesCount() { return S().entities.size(); }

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

void Ecs::HandleComponentAdd(IComponent& component, Entity& entity) {
    if (GroupComponent* group = component.AsGroupComponent())
        EcsGroupController::RegisterGroupInstance(entity.shared_from_this(), *group);
    NodesCollector::UpdateNodesOnComponentAdd(entity, component);
}

void Ecs::HandleComponentRemove(IComponent& component, Entity& entity) {
    if (GroupComponent* group = component.AsGroupComponent())
        EcsGroupController::RemoveGroupInstance(entity.shared_from_this(), *group);
    NodesCollector::UpdateNodesOnComponentRemove(entity, component);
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
    auto it = s.nodeAdded.find(nodeTypeId);
    return it == s.nodeAdded.end() ? s.emptyHandlers : it->second;
}

const std::vector<Binding>& Ecs::NodeRemoveHandlers(int16_t nodeTypeId) {
    auto& s = S();
    auto it = s.nodeRemove.find(nodeTypeId);
    return it == s.nodeRemove.end() ? s.emptyHandlers : it->second;
}

std::size_t Ecs::BindingsCount() {
    auto& s = S();
    std::size_t n = 0;
    for (const auto& l : s.eventHandlers) n += l.size();
    for (const auto& [id, l] : s.nodeAdded) n += l.size();
    for (const auto& [id, l] : s.nodeRemove) n += l.size();
    return n;
}

void Ecs::LinkEntities(int16_t eventId, const EntityPtr& owner, const EntityPtr& linked) {
    if (owner->linkedEntities_.empty()) {
        auto& owners = S().linkOwners;
        if (owners.size() >= 64 && owners.size() == owners.capacity())
            std::erase_if(owners, [](const EntityWeak& w) { return w.expired(); });
        owners.push_back(owner);
    }
    owner->linkedEntities_[eventId].Insert(linked->Id(), linked);
}

void Ecs::UnlinkEntities(int16_t eventId, const EntityPtr& owner, const EntityPtr& linked) {
    auto it = owner->linkedEntities_.find(eventId);
    if (it != owner->linkedEntities_.end()) it->second.Erase(linked->Id());
}

void Entity::Dispatch(Event& event) {
    EntityPtr self = shared_from_this(); // a handler may remove this entity; keep the object alive
    const std::vector<Binding>& handlers = Ecs::GetHandlers(event);
    const int16_t eventId = event.EventTypeId();
    const bool nodeEvent = eventId == NodeAddedEvent::TYPE_ID || eventId == NodeRemoveEvent::TYPE_ID;
    const int16_t eventNode = eventId == NodeAddedEvent::TYPE_ID ? static_cast<NodeAddedEvent&>(event).NodeId
                              : eventId == NodeRemoveEvent::TYPE_ID ? static_cast<NodeRemoveEvent&>(event).NodeId
                                                                    : -1;
    for (const Binding& h : handlers) {
        if (!isRegistered_ || event.IsCanceled) break;
        if (!h.System->IsActive()) continue;
        if (nodeEvent && h.NodeTypeId != eventNode) continue;
        NodePtr node = (*buildedNodes_)[h.NodeTypeId];
        if (!node) continue;
        h.Invoke(event, *node);
    }
    if (!linkedEntities_.empty()) {
        event.LinkedOwnerEntity = self;
        auto it = linkedEntities_.find(eventId);
        if (it != linkedEntities_.end()) {
            // A handler of a linked entity may link or unlink entities of this very set.
            for (const EntityPtr& linked : it->second.Values()) linked->Dispatch(event);
        }
    }
}

const OrderedMap<uint64_t, NodePtr>& Ecs::EntitiesWithNode(int16_t nodeTypeId) {
    auto& s = S();
    if (nodeTypeId < 0 || nodeTypeId >= static_cast<int>(s.entitiesWithNode.size())) return s.noNodes;
    return s.entitiesWithNode[nodeTypeId];
}

void Ecs::AddNodeToEntity(Entity& entity, int16_t nodeTypeId, const NodePtr& node) {
    (*entity.buildedNodes_)[nodeTypeId] = node;
    node->built_ = true;
    S().entitiesWithNode[nodeTypeId].Insert(entity.id_, node);
}

void Ecs::RemoveNodeFromEntity(Entity& entity, int16_t nodeTypeId, const NodePtr& node) {
    S().entitiesWithNode[nodeTypeId].Erase(entity.id_);
    (*entity.buildedNodes_)[nodeTypeId].reset();
    node->built_ = false;
}

void Ecs::Reset() {
    auto& s = S();
    auto entities = s.entities;
    for (auto& [id, e] : entities) e->DropEverythingForReset();
    if (s.stub) s.stub->DropEverythingForReset();
    for (const EntityWeak& weak : s.linkOwners)
        if (EntityPtr owner = weak.lock()) owner->linkedEntities_.clear();
    s.linkOwners.clear();
    s.entities.clear();
    s.stub.reset();
    s.pool.clear();
    s.systems.clear();
    s.eventHandlers.clear();
    s.nodeAdded.clear();
    s.nodeRemove.clear();
    s.componentNodes.clear();
    s.entitiesWithNode.clear();
    s.componentTypes = 0;
    s.eventTypes = 0;
    s.nodesCount = 0;
    EcsUidGenerator::Reset();
    EcsGroupController::Reset();
}

// ---------------------------------------------------------------------------------------------
// Node building

namespace {

NodePtr StartNode(Entity& entity, NodeArray& inBuild, const NodeMetaData& m, std::vector<int16_t>& started) {
    NodePtr node = m.CreateMethod();
    inBuild[m.Id] = node;
    started.push_back(m.Id);
    return node;
}

} // namespace

// Stores a component into a node field, counting only a real change from empty to set: a handler
// that puts a removed component back must not count it twice.
static void SetNodeField(IComponent* component, int16_t componentTypeId, const NodeMetaData& m, Node& node,
                         uint32_t& counted) {
    int index = node.FieldIndex(componentTypeId);
    if (index < 0) throw EcsError("node " + std::string(m.Name) + " has no setter for component " +
                                  std::to_string(componentTypeId));
    node.FieldSlot(index) = component;
    uint32_t bit = 1u << index;
    if (counted & bit) return;
    counted |= bit;
    if (m.IsNotField(componentTypeId)) ++node.NotFieldsCount;
    else ++node.FieldsCount;
}

// A node may be built unless the entity is being removed, or a clone in progress is still to
// receive one of the node's excluded components (which would drop it again at once).
static bool CanBuild(const Entity& entity, const std::vector<int16_t>& pendingClone, const NodeMetaData& m) {
    if (entity.IsBeingRemoved()) return false;
    for (int16_t id : m.NotFields)
        if (std::find(pendingClone.begin(), pendingClone.end(), id) != pendingClone.end()) return false;
    return true;
}

void NodesCollector::UpdateNodesOnComponentAdd(Entity& entity, IComponent& component) {
    const int16_t t = component.TypeId();
    const std::vector<NodeMetaData>& metas = NodesOfComponent(t);
    if (metas.empty()) return;
    EntityPtr keep = entity.shared_from_this();
    NodeArray& inBuild = *entity.nodesInBuild_;

    for (const NodeMetaData& m : metas) {
        NodePtr node = inBuild[m.Id];
        if (!node) {
            if (m.NeedsKey && t != m.KeyId) continue;
            node = StartNode(entity, inBuild, m, entity.startedNodes_);
            node->entity_ = &entity;
            if (m.NeedsKey) {
                node->HasSettedKey = true;
                for (int16_t k : node->Components()) {
                    if (k == t) continue;
                    if (IComponent* present = entity.FindRaw(k)) SetNodeField(present, k, m, *node, node->countedFields_);
                }
            }
        } else if (m.NeedsKey && t == m.KeyId) {
            node->HasSettedKey = true;
        }
        SetNodeField(&component, t, m, *node, node->countedFields_);
    }

    std::vector<const NodeMetaData*> added, removed;
    for (const NodeMetaData& m : metas) {
        const NodePtr& node = inBuild[m.Id];
        if (!node) continue;
        bool filled = IsFilled(*node, m);
        if (!node->built_ && filled && CanBuild(entity, entity.pendingClone_, m)) {
            Ecs::AddNodeToEntity(entity, m.Id, node);
            added.push_back(&m);
        } else if (node->built_ && !filled) {
            removed.push_back(&m);
        }
    }
    for (const NodeMetaData* m : added) {
        if (!entity.isRegistered_) return;
        NodePtr node = (*entity.nodesInBuild_)[m->Id];
        if (node && node->built_) entity.SendEvent(NodeAddedEvent(m->Id));
    }
    for (const NodeMetaData* m : removed) {
        if (!entity.isRegistered_) return;
        NodePtr node = (*entity.nodesInBuild_)[m->Id];
        if (!node || !node->built_ || IsFilled(*node, *m)) continue;
        entity.SendEvent(NodeRemoveEvent(m->Id));
        if (!entity.isRegistered_) return;
        if (node->built_) Ecs::RemoveNodeFromEntity(entity, m->Id, node);
    }
    if (!added.empty() || !removed.empty()) Reconcile(entity, metas);
}

void NodesCollector::UpdateNodesOnComponentRemove(Entity& entity, IComponent& component) {
    const int16_t t = component.TypeId();
    const std::vector<NodeMetaData>& metas = NodesOfComponent(t);
    if (metas.empty()) return;
    EntityPtr keep = entity.shared_from_this();

    // A handler error must not leave nodes pointing at the removed component, which dies with the
    // call: its fields are cleared and nodes the entity no longer holds are taken down, unannounced.
    struct UnwindGuard {
        Entity& entity;
        const std::vector<NodeMetaData>& metas;
        IComponent& component;
        int pending = std::uncaught_exceptions();
        ~UnwindGuard() {
            if (std::uncaught_exceptions() > pending) ClearRemovedFields(entity, metas, component, true);
        }
    } unwind{entity, metas, component};

    std::vector<const NodeMetaData*> added, removed;
    for (const NodeMetaData& m : metas) {
        const NodePtr& node = (*entity.nodesInBuild_)[m.Id];
        if (!node) continue;
        if (m.NeedsKey && m.KeyId == t) node->HasSettedKey = false;
        if (m.IsNotField(t)) {
            int index = node->FieldIndex(t);
            uint32_t bit = 1u << index;
            if (node->countedFields_ & bit) {
                node->countedFields_ &= ~bit;
                --node->NotFieldsCount;
            }
            if (!node->built_ && IsFilled(*node, m) && CanBuild(entity, entity.pendingClone_, m)) {
                Ecs::AddNodeToEntity(entity, m.Id, node);
                added.push_back(&m);
            }
        } else if (node->built_) {
            removed.push_back(&m);
        }
    }
    for (const NodeMetaData* m : added) {
        if (!entity.isRegistered_) return;
        NodePtr node = (*entity.nodesInBuild_)[m->Id];
        if (node && node->built_) entity.SendEvent(NodeAddedEvent(m->Id));
    }
    for (const NodeMetaData* m : removed) {
        if (!entity.isRegistered_) return;
        NodePtr node = (*entity.nodesInBuild_)[m->Id];
        if (!node || !node->built_) continue;
        // The node still holds the removed component while its handlers run.
        entity.SendEvent(NodeRemoveEvent(m->Id));
        if (!entity.isRegistered_) return;
        if (node->built_) Ecs::RemoveNodeFromEntity(entity, m->Id, node);
    }
    if (!entity.isRegistered_) return;
    ClearRemovedFields(entity, metas, component, false);
    Reconcile(entity, metas);
}

void NodesCollector::ClearRemovedFields(Entity& entity, const std::vector<NodeMetaData>& metas,
                                        IComponent& component, bool dropUnfilled) {
    if (!entity.isRegistered_ || !entity.nodesInBuild_) return;
    const int16_t t = component.TypeId();
    for (const NodeMetaData& m : metas) {
        const NodePtr& node = (*entity.nodesInBuild_)[m.Id];
        if (!node) continue;
        int index = node->FieldIndex(t);
        // A handler may have put a component of this type back: then the field is its, and stays.
        if (node->FieldSlot(index) != &component) continue;
        node->FieldSlot(index) = nullptr;
        uint32_t bit = 1u << index;
        if (!m.IsNotField(t) && (node->countedFields_ & bit)) {
            node->countedFields_ &= ~bit;
            --node->FieldsCount;
        }
        if (dropUnfilled && node->built_ && !IsFilled(*node, m)) Ecs::RemoveNodeFromEntity(entity, m.Id, node);
    }
}

// After handlers changed the entity while its nodes were being updated, brings every node of the
// component's types in line with what the entity holds now, announcing each real transition.
void NodesCollector::Reconcile(Entity& entity, const std::vector<NodeMetaData>& metas) {
    for (const NodeMetaData& m : metas) {
        if (!entity.isRegistered_) return;
        NodePtr node = (*entity.nodesInBuild_)[m.Id];
        if (!node) continue;
        bool filled = IsFilled(*node, m);
        if (!node->built_ && filled && CanBuild(entity, entity.pendingClone_, m)) {
            Ecs::AddNodeToEntity(entity, m.Id, node);
            entity.SendEvent(NodeAddedEvent(m.Id));
        } else if (node->built_ && !filled) {
            entity.SendEvent(NodeRemoveEvent(m.Id));
            if (entity.isRegistered_ && node->built_) Ecs::RemoveNodeFromEntity(entity, m.Id, node);
        }
    }
}

NodePtr NodesCollector::GetNode(Entity& entity, int16_t nodeTypeId) {
    NodeArray* built = entity.buildedNodes_.get();
    if (!built || nodeTypeId < 0 || nodeTypeId >= static_cast<int>(built->size())) return nullptr;
    return (*built)[nodeTypeId];
}

} // namespace OstrumEcs
