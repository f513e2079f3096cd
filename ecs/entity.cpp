#include "ecs/entity.h"

#include <algorithm>
#include <cstring>

#include "ecs/ecs.h"

namespace OstrumEcs {

namespace {

// Position tables given back by entities, all zero (each removal clears its own entry, so a table
// is zero again when its last component goes): taking one needs no clearing. A kept table links
// to the next through its first bytes, which are zeroed again when it is taken.
class ZeroedTables {
public:
    static uint8_t* Take() {
        if (OSTRUM_KEEP_FREED_BLOCKS && head_) {
            uint8_t* table = head_;
            std::memcpy(&head_, table, LINK);
            std::memset(table, 0, LINK);
            --count_;
            return table;
        }
        auto* table = static_cast<uint8_t*>(::operator new(SIZE));
        std::memset(table, 0, SIZE);
        return table;
    }
    static void Give(uint8_t* table) noexcept {
        if (!OSTRUM_KEEP_FREED_BLOCKS || count_ >= MAX_KEPT) {
            ::operator delete(table);
            return;
        }
        std::memcpy(table, &head_, LINK);
        head_ = table;
        ++count_;
    }

private:
    static constexpr std::size_t SIZE = MAX_COMPONENT_TYPES;
    static constexpr std::size_t LINK = sizeof(uint8_t*); // bytes of a kept table holding the link
    static_assert(SIZE >= LINK);
    static constexpr std::size_t MAX_KEPT = 512;
    static inline constinit uint8_t* head_ = nullptr;
    static inline constinit std::size_t count_ = 0;
};

} // namespace

void detail::DestroyEntity(Entity* entity, EntityCounts* counts) noexcept {
    entity->~Entity();
    if (--counts->weak == 0) FreeEntityBlock(counts);
}

void detail::FreeEntityBlock(EntityCounts* counts) noexcept {
    // The counts open the block, so the block's address is theirs.
    auto* block = reinterpret_cast<EntityBlock*>(counts);
    block->~EntityBlock();
    FreeBlocks<sizeof(EntityBlock)>::Give(block);
}

void NodeArraysDelete::operator()(NodeArrays* arrays) const noexcept { delete arrays; }
void LinkMapDelete::operator()(LinkMap* links) const noexcept { delete links; }

void Entity::ReleasePositions() noexcept {
    if (positions_ == NO_POSITIONS.data()) return;
    for (const Slot& s : components_) positions_[s.id] = 0;
    ZeroedTables::Give(positions_);
    positions_ = const_cast<uint8_t*>(NO_POSITIONS.data());
}

void Entity::AddComponentImpl(ComponentPtr component) {
    if (!component) throw EcsError("cannot add an empty component");
    const int16_t id = component->TypeId();
    if (id < 0 || id >= MAX_COMPONENT_TYPES)
        throw EcsError("component type id " + std::to_string(id) + " outside the component table");
    if (FindRaw(id))
        throw EcsError("entity " + std::to_string(id_) + " already holds a component of type " + std::to_string(id));
    // Positions are kept in one byte per type id.
    if (components_.size() >= 255) throw EcsError("entity " + std::to_string(id_) + " holds 255 components");
    if (components_.empty()) {
        components_.reserve(8);
        if (positions_ == NO_POSITIONS.data()) positions_ = ZeroedTables::Take();
    }
    IComponent& added = *component;
    components_.push_back(Slot{id, std::move(component)});
    positions_[id] = static_cast<uint8_t>(components_.size());
    if (isRegistered_) Ecs::HandleComponentAdd(added, *this);
}

void Entity::RemoveAt(std::size_t index) {
    // Held here until node updates are done, so node-removed handlers can still read it.
    ComponentPtr removed = std::move(components_[index].component);
    positions_[components_[index].id] = 0;
    components_.erase(components_.begin() + static_cast<std::ptrdiff_t>(index));
    for (std::size_t i = index; i < components_.size(); ++i) positions_[components_[i].id] = static_cast<uint8_t>(i + 1);
    if (components_.empty()) ReleasePositions();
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
    ReleasePositions();
    components_.clear();
    linkedEntities_.reset();
    if (nodeArrays_)
        for (int16_t id : nodeArrays_->started) {
            if (auto& n = nodeArrays_->inBuild[id]) n->entity_ = nullptr;
        }
    nodeArrays_.reset();
    isRegistered_ = false;
}

std::string Node::ToString() const {
    return std::string(TypeName()) + "; " + (entity_ ? entity_->ToString() : std::string("EntityName: "));
}

} // namespace OstrumEcs
