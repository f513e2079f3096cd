/*
 * Covers an entity's end of life, component removal and reset. The last strong reference destroys
 * the object, but its block returns to the pool only once the weak count is also zero. Removal by
 * type finds the slot and passes its position to RemoveAt.
 */
#include "ecs/entity.h"

#include <algorithm>

#include "ecs/ecs.h"

namespace OstrumEcs {

void detail::DestroyEntity(Entity* entity, EntityCounts* counts) noexcept {
    entity->~Entity();
    // The weak count shared by the strong references goes only after the destructor, so the block
    // cannot be freed while that runs.
    if (--counts->weak == 0) FreeEntityBlock(counts);
}

void detail::FreeEntityBlock(EntityCounts* counts) noexcept {
    // The counts open the block, so the block's address is theirs.
    auto* block = reinterpret_cast<EntityBlock*>(counts);
    block->~EntityBlock();
    EntityBlocks::Give(block);
}

void LinkMapDelete::operator()(LinkMap* links) const noexcept { delete links; }

void Entity::RemoveComponent(int16_t componentTypeId) {
    if (!RemoveComponentIfPresent(componentTypeId))
        throw EcsError("entity " + std::to_string(id_) + " holds no component of type " +
                       std::to_string(componentTypeId));
}

bool Entity::RemoveComponentIfPresent(int16_t componentTypeId) {
    const Slot* slot = FindSlot(componentTypeId);
    if (!slot) return false;
    RemoveAt(static_cast<std::size_t>(slot - table_->slots.data()));
    return true;
}

// Reads table_ afresh on each pass, since the table goes back to its pool with the last component.
void Entity::RemoveAllComponents() {
    while (!table_->slots.empty()) RemoveAt(0);
}

std::vector<ComponentPtr> Entity::GetAllComponents() const {
    std::vector<ComponentPtr> out;
    out.reserve(table_->slots.size());
    for (const auto& s : table_->slots) out.push_back(s.component);
    return out;
}

std::string Entity::ToString() const {
    if (Name && !Name->empty()) return "EntityName: " + *Name;
    return "EntityName: " + ConfigPath.value_or("");
}

void Entity::DropEverythingForReset() {
    ReleaseComponents();
    linkedEntities_.reset();
    // The nodes go with the entity's hold on them (a snapshot elsewhere keeps its own).
    for (uint32_t i = 0; i <= nodeMask_; ++i) {
        Node* const node = std::exchange(nodeSlots_[i], nullptr);
        if (!node) continue;
        node->entity_ = nullptr;
        // The node's hold on itself moves to a local, so a node held nowhere else dies when this
        // pass ends.
        NodePtr owner = std::move(node->self_.ptr);
    }
    nodeTable_ = NodeTable();
    startedNodes_ = 0;
    built_ = {};
    // The lent slots are gone, so the index returns to the entity's own; 8 slots give mask 7.
    nodeSlots_ = inlineNodes_;
    nodeMask_ = NodeIndex::INLINE_SLOTS - 1;
    isRegistered_ = false;
}

std::string Node::ToString() const {
    return std::string(TypeName()) + "; " + (entity_ ? entity_->ToString() : std::string("EntityName: "));
}

} // namespace OstrumEcs
