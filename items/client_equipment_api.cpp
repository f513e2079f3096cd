#include "items/client_equipment_api.h"

#include "ecs/ecs.h"
#include "items/equipment_components.h"
#include "items/group_components.h"
#include "items/item_events.h"
#include "platform/log.h"
#include "registry/nodes/items.h"

namespace Brevane {

using OstrumEcs::Ecs;

ClientEquipmentApi::ClientEquipmentApi() {
    OnHeroBuyCallback.AddListener([](const std::string&) {});
    OnItemEquipCallback.AddListener([](const std::string&) {});
    OnSlotUpgradedCallback.AddListener([](EquipmentSlotType) {});
}

void ClientEquipmentApi::EquipItem(const std::string& itemConfigPath, const std::string& selectedHero) {
    OstrumEcs::EntityPtr item;
    for (const auto& node : Ecs::NodesOf<Nodes::UpgradeSlotScreenSystem_SelfItemNode>())
        if (node->GetEntity().ConfigPath == itemConfigPath) {
            item = node->EntityPtr();
            break;
        }
    if (!item || item->Has<EquippedComponent>()) return;
    OstrumEcs::EntityPtr hero;
    for (const auto& node : Ecs::NodesOf<Nodes::EquipmentScreenSystem_HeroNode>())
        if (node->GetEntity().ConfigPath == selectedHero) {
            hero = node->EntityPtr();
            break;
        }
    const auto group = hero ? hero->GetShared<UnitGroupComponent>() : nullptr;
    if (!group) {
        Platform::Log::Error("EquipItem: no hero \"" + selectedHero + "\" wears \"" + itemConfigPath + "\"");
        return;
    }
    // The slot panel opens for any unlocked hero, not only the selected one that carries the
    // items: the hero that wears an item carries it, or its slots would not count it and a second
    // item would take the same slot.
    const auto* carrier = item->Get<UnitGroupComponent>();
    if (!carrier || carrier->GroupId != group->GroupId) {
        if (carrier) item->SendEvent(TakeEvent(item->GetShared<UnitGroupComponent>()));
        item->SendEvent(GiveEvent(group, hero));
    }
    item->SendEvent(EquipEvent(group, std::nullopt));
    OnItemEquipCallback.Invoke(itemConfigPath);
}

void ClientEquipmentApi::UpgradeSlot(EquipmentSlotType slotType) { OnSlotUpgradedCallback.Invoke(slotType); }

void ClientEquipmentApi::BuyHero(const std::string& heroPath) { OnHeroBuyCallback.Invoke(heroPath); }

} // namespace Brevane
