/*
 * Stateless item lookups: a test of the slot type, the user entity found through the ECS, and the
 * group key shared by records that are versions of one item. A lookup without a match answers with
 * a null entity or with the path it was given, so callers of GetUser must check for null.
 */
#include "items/item_utils.h"

#include <exception>

#include "ecs/ecs.h"
#include "items/items_level_config.h"
#include "platform/log.h"
#include "registry/nodes/ui_screens.h"

namespace Brevane {

bool ItemUtils::IsEquipment(EquipmentSlotType slotType) {
    switch (slotType) {
    case EquipmentSlotType::HEAD:
    case EquipmentSlotType::CHEST:
    case EquipmentSlotType::BOOTS:
    case EquipmentSlotType::GLOVES:
    case EquipmentSlotType::WEAPON:
        return true;
    default:
        return false;
    }
}

OstrumEcs::EntityPtr ItemUtils::GetUser() {
    const auto user = OstrumEcs::Ecs::FirstNode<Nodes::TopPanelSystem_SelfUserNode>();
    return user ? user->EntityPtr() : nullptr;
}

std::string ItemUtils::GetGroupKey(const std::string& configPath) {
    std::shared_ptr<const ItemsLevelConfig> config;
    try {
        config = ItemsLevelConfig::INSTANCE();
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("No \"items-level-config\": \"") + configPath + "\" is its own item group: " +
                             error.what());
        return configPath;
    }
    if (config) {
        // Two different records without an entry get different keys, so they do not count as
        // versions of one item.
        const auto found = config->ItemGroupMap.find(configPath);
        if (found != config->ItemGroupMap.end()) return found->second;
    }
    Platform::Log::Error("\"items-level-config\" names no item group for \"" + configPath +
                         "\": it is its own item group");
    return configPath;
}

} // namespace Brevane
