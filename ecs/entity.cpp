#include "ecs/entity.h"

#include <algorithm>

#include "ecs/ecs.h"

namespace OstrumEcs {

Entity::~Entity() { --liveObjects_; }

void Entity::AddComponentImpl(ComponentPtr component) {
    if (!component) throw EcsError("cannot add an empty component");
    const int16_t id = component->TypeId();
    if (FindRaw(id))
        throw EcsError("entity " + std::to_string(id_) + " already holds a component of type " + std::to_string(id));
    if (components_.empty()) components_.reserve(8);
    components_.push_back(Slot{id, component});
    if (isRegistered_) Ecs::HandleComponentAdd(*component, *this);
}

void Entity::RemoveAt(std::size_t index) {
    // Held here until node updates are done, so node-removed handlers can still read it.
    ComponentPtr removed = std::move(components_[index].component);
    components_.erase(components_.begin() + static_cast<std::ptrdiff_t>(index));
    if (isRegistered_) Ecs::HandleComponentRemove(*removed, *this);
}

void Entity::RemoveComponent(int16_t componentTypeId) {
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (components_[i].id == componentTypeId) return RemoveAt(i);
    throw EcsError("entity " + std::to_string(id_) + " holds no component of type " + std::to_string(componentTypeId));
}

bool Entity::RemoveComponentIfPresent(int16_t componentTypeId) {
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (components_[i].id == componentTypeId) {
            RemoveAt(i);
            return true;
        }
    return false;
}

void Entity::RemoveAllComponents() {
    while (!components_.empty()) RemoveAt(0);
}

std::vector<ComponentPtr> Entity::GetAllComponents() const {
    std::vector<ComponentPtr> out;
    out.reserve(components_.size());
    for (const auto& s : components_) out.push_back(s.component);
    return out;
}

EntityPtr Entity::Clone() {
    EntityPtr clone = Ecs::CreateEntity(std::nullopt);
    clone->Name = Name;
    clone->ConfigPath = ConfigPath;
    std::vector<ComponentPtr> copies;
    copies.reserve(components_.size());
    for (const auto& s : components_)
        if (auto copy = s.component->Clone()) copies.push_back(std::move(copy));
    for (const auto& c : copies) clone->pendingClone_.push_back(c->TypeId());
    struct ClearPending {
        Entity& e;
        ~ClearPending() { e.pendingClone_.clear(); }
    } guard{*clone};
    for (auto& c : copies) {
        auto& pending = clone->pendingClone_;
        pending.erase(std::find(pending.begin(), pending.end(), c->TypeId()));
        clone->AddComponentImpl(c);
    }
    return clone;
}

std::string Entity::ToString() const {
    if (Name && !Name->empty()) return "EntityName: " + *Name;
    return "EntityName: " + ConfigPath.value_or("");
}

void Entity::DropEverythingForReset() {
    components_.clear();
    linkedEntities_.clear();
    if (nodesInBuild_)
        for (int16_t id : startedNodes_) {
            if (auto& n = (*nodesInBuild_)[id]) n->entity_ = nullptr;
        }
    startedNodes_.clear();
    nodesInBuild_.reset();
    buildedNodes_.reset();
    isRegistered_ = false;
}

std::string Node::ToString() const {
    return std::string(TypeName()) + "; " + (entity_ ? entity_->ToString() : std::string("EntityName: "));
}

} // namespace OstrumEcs
