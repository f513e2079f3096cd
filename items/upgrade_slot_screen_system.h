#pragma once
#include <memory>
#include <optional>
#include <string>

#include "ecs/stub.h"
#include "ecs/system.h"
#include "items/item_types.h"
#include "items/upgrade_slot_screen_events.h"
#include "platform/signal.h"
#include "presentation/selected_inventory_item_data.h"
#include "presentation/upgrade_slot_view_requests.h"
#include "registry/nodes/items.h"
#include "registry/nodes/ui_screens.h"

namespace Brevane {

class IEquipmentApi;

// The slot upgrade panel over the equipment screen: for a tapped slot it lists the inventory that
// fits, shows the item the slot holds and offers the slot item's upgrade. A slot upgrade the
// equipment service confirms is performed here, before any later subscriber (the saving) sees it.
class UpgradeSlotScreenSystem : public OstrumEcs::EcsSystem {
public:
    using UpgradeScreenNode = Nodes::UpgradeSlotScreenSystem_UpgradeScreenNode;
    using SelfItemNode = Nodes::UpgradeSlotScreenSystem_SelfItemNode;
    using SelfEquippedItemNode = Nodes::UpgradeSlotScreenSystem_SelfEquippedItemNode;
    using SelfSocketItemNode = Nodes::EquipmentScreenSystem_SelfSocketItemNode;
    using SelfGoldNode = Nodes::TopPanelSystem_SelfGoldNode;

    static constexpr const char* EMPTY_SPRITE_PREFIX = "empty-";
    static constexpr const char* EMPTY_NAME = "equipment.upgrade.empty-name";
    static constexpr const char* EMPTY_DESCRIPTION = "equipment.upgrade.empty-description";
    static constexpr const char* EMPTY_BONUS = "equipment.upgrade.empty-bonus";

    ~UpgradeSlotScreenSystem() override;
    // Subscribes to the equipment service in the locator, when there is one.
    void Activate() override;
    void Deactivate() override;

    // Opens the panel for the event's slot: the fitting inventory, the upgrade block, the item the
    // slot holds (selected in the list, its new mark taken off).
    void ShowScreen(ShowUpgradeSlotScreenEvent& e, OstrumEcs::EntityStubNode& node);

    // Raises the first slot item of the type by one level for its gold price: unequipped at the
    // old level, paid, raised, equipped again at the new one; then the panel's upgrade block shows
    // the new level. A slot item that is missing, not ready, not affordable or at the last level
    // its stages describe is refused and logged, and nothing changes.
    static void UpgradeSlot(EquipmentSlotType slotType);

    // Shows the slot item of the type on the panel: level, progress, level-up text, price and
    // which control offers itself. Bad slot data is logged and shown as nothing to buy.
    static void RefreshUpgradeBlock(EquipmentSlotType slotType);
    // What the panel shows for the item: its card, the first line of its narrative and its bonuses.
    static SelectedInventoryItemData SelectedItemDataOf(const OstrumEcs::EntityPtr& item);
    // What the panel shows for a slot with nothing in it.
    static SelectedInventoryItemData EmptySlotData(EquipmentSlotType slotType);

    static void Bind(OstrumEcs::Binder<UpgradeSlotScreenSystem>& b) {
        using S = UpgradeSlotScreenSystem;
        b.On<ShowUpgradeSlotScreenEvent, OstrumEcs::EntityStubNode, &S::ShowScreen>(0);
    }

private:
    static void RaiseSlot(EquipmentSlotType slotType);
    // Shows the player's equipped item of that path, else the empty slot of the panel's slot type.
    static void ShowEquippedItemByPath(const std::string& configPath);
    static const UpgradeSlotScreenComponent* Screen();
    void Unsubscribe();

    std::shared_ptr<IEquipmentApi> equipmentApi_;
    Platform::Signal<EquipmentSlotType>::Token upgradedToken_ = 0;
    Platform::Signal<const std::string&>::Token equippedToken_ = 0;
};

} // namespace Brevane
