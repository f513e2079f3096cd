#include "ecs/entity.h"

#include <algorithm>

#include "ecs/ecs.h"

namespace OstrumEcs {

Entity::~Entity() { --liveObjects_; }

void Entity::AddComponentImpl(ComponentPtr component) {
    if (!component) throw EcsError("cannot add an empty component");
    const int16_t id = component->TypeId();
    if (id < 0 || id >= MAX_COMPONENT_TYPES)
        throw EcsError("component type id " + std::to_string(id) + " outside the component table");
    if (FindRaw(id))
        throw EcsError("entity " + std::to_string(id_) + " already holds a component of type " + std::to_string(id));
    // Positions are kept in one byte per type id.
    if (components_.size() >= 255) throw EcsError("entity " + std::to_string(id_) + " holds 255 components");
    if (components_.empty()) components_.reserve(8);
    IComponent& added = *component;
    components_.push_back(Slot{id, std::move(component)});
    slotOf_[id] = static_cast<uint8_t>(components_.size());
    if (isRegistered_) Ecs::HandleComponentAdd(added, *this);
}

void Entity::RemoveAt(std::size_t index) {
    // Held here until node updates are done, so node-removed handlers can still read it.
    ComponentPtr removed = std::move(components_[index].component);
    slotOf_[components_[index].id] = 0;
    components_.erase(components_.begin() + static_cast<std::ptrdiff_t>(index));
    for (std::size_t i = index; i < components_.size(); ++i) slotOf_[components_[i].id] = static_cast<uint8_t>(i + 1);
    if (isRegistered_) Ecs::HandleComponentRemove(*removed, *this);
}

void Entity::RemoveComponent(int16_t componentTypeId) {
    if (!RemoveComponentIfPresent(componentTypeId))
        throw EcsError("entity " + std::to_string(id_) + " holds no component of type " +
                       std::to_string(componentTypeId));
}

bool Entity::RemoveComponentIfPresent(int16_t componentTypeId) {
    const Slot* slot = FindSlot(componentTypeId);
    if (!slot) return false;
    RemoveAt(static_cast<std::size_t>(slot - components_.data()));
    return true;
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

std::string Entity::ToString() const {
    if (Name && !Name->empty()) return "EntityName: " + *Name;
    return "EntityName: " + ConfigPath.value_or("");
}

void Entity::DropEverythingForReset() {
    components_.clear();
    slotOf_.fill(0);
    linkedEntities_.reset();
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
