#pragma once
#include "interfaces/api/game_apis.h"
#include "items/item_types.h"

namespace Brevane {

// The local upgrade service: an upgrade request reaches the subscribers at once, inside the call.
class ClientUpgradeApi final : public IUpgradeApi {
public:
    // Starts with one handler that does nothing, so raising the callback never meets an empty list.
    ClientUpgradeApi();
    void UpgradeSlot(EquipmentSlotType slotType) override;
};

} // namespace Brevane
