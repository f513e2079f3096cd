#pragma once
#include "ecs/entity.h"
#include "items/item_types.h"

namespace Brevane {

class ItemUtils {
public:
    // The wearable slot types: HEAD, CHEST, BOOTS, GLOVES and WEAPON.
    static bool IsEquipment(EquipmentSlotType slotType);
    // The user: the player's own entity with its user group; none before start-up creates it.
    static OstrumEcs::EntityPtr GetUser();
    // The item group an item record belongs to: its entry of the items-level configuration, or the
    // path itself when the configuration names none for it.
    static std::string GetGroupKey(const std::string& configPath);
};

} // namespace Brevane
