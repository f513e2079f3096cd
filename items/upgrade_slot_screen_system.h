#pragma once
#include <memory>

#include "ecs/system.h"
#include "items/item_types.h"
#include "platform/signal.h"
#include "registry/nodes/items.h"
#include "registry/nodes/ui_screens.h"

namespace Brevane {

class IEquipmentApi;

// The slot upgrade screen's logic: a slot upgrade the equipment service confirms is performed
// here, before any later subscriber (the saving) sees it.
class UpgradeSlotScreenSystem : public OstrumEcs::EcsSystem {
public:
    using UpgradeScreenNode = Nodes::UpgradeSlotScreenSystem_UpgradeScreenNode;
    using SelfItemNode = Nodes::UpgradeSlotScreenSystem_SelfItemNode;
    using SelfEquippedItemNode = Nodes::UpgradeSlotScreenSystem_SelfEquippedItemNode;
    using SelfSocketItemNode = Nodes::EquipmentScreenSystem_SelfSocketItemNode;
    using SelfGoldNode = Nodes::TopPanelSystem_SelfGoldNode;

    ~UpgradeSlotScreenSystem() override;
    // Subscribes to the equipment service in the locator, when there is one.
    void Activate() override;
    void Deactivate() override;

    // Raises the first slot item of the type by one level for its gold price: unequipped at the
    // old level, paid, raised, equipped again at the new one. A slot item that is missing, not
    // ready, not affordable or at the last level its stages describe is refused and logged, and
    // nothing changes.
    static void UpgradeSlot(EquipmentSlotType slotType);

    // The screen's handlers come with its panel.
    static void Bind(OstrumEcs::Binder<UpgradeSlotScreenSystem>&) {}

private:
    void Unsubscribe();

    std::shared_ptr<IEquipmentApi> equipmentApi_;
    Platform::Signal<EquipmentSlotType>::Token upgradedToken_ = 0;
};

} // namespace Brevane
