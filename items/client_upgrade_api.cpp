/*
 * Echoes the requested slot type through the callback, with no check or cost applied here.
 */
#include "items/client_upgrade_api.h"

namespace Brevane {

ClientUpgradeApi::ClientUpgradeApi() {
    OnSlotUpgradedCallback.AddListener([](EquipmentSlotType) {});
}

void ClientUpgradeApi::UpgradeSlot(EquipmentSlotType slotType) { OnSlotUpgradedCallback.Invoke(slotType); }

} // namespace Brevane
