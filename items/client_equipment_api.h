#pragma once
#include <string>

#include "interfaces/api/game_apis.h"
#include "items/item_types.h"

namespace Brevane {

// The local equipment service: it equips items itself and confirms hero purchases and slot
// upgrades at once, inside the call.
class ClientEquipmentApi final : public IEquipmentApi {
public:
    // Every callback starts with one handler that does nothing, so raising it never meets an empty
    // list.
    ClientEquipmentApi();

    // The first player item of the path that is found is the one asked for: when it is worn the
    // request does nothing, even while another of the path is free.
    void EquipItem(const std::string& itemConfigPath, const std::string& selectedHero) override;
    void UpgradeSlot(EquipmentSlotType slotType) override;
    void BuyHero(const std::string& heroPath) override;
};

} // namespace Brevane
