#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ecs/entity.h"
#include "ecs/event.h"
#include "ecs/system.h"
#include "registry/nodes/buffs.h"

namespace Brevane {

// The buffs of an equipped item or perk, put on its holder at the equip and taken away at the
// unequip. The unequip ends the buff this item's equip put; only where that buff was merged into
// a same buff already there (a stacking unique buff fed by two items) does it take the first
// buff of the path, which ends that whole buff.
class EquipmentBuffSystem : public OstrumEcs::EcsSystem {
public:
    using EquippedItemNode = Nodes::EquipmentBuffSystem_EquippedItemNode;

    void AddBuff(OstrumEcs::NodeAddedEvent& e, EquippedItemNode& node);
    void RemoveBuff(OstrumEcs::NodeRemoveEvent& e, EquippedItemNode& node);

    static void Bind(OstrumEcs::Binder<EquipmentBuffSystem>& b) {
        b.On<&EquipmentBuffSystem::AddBuff>(0);
        b.On<&EquipmentBuffSystem::RemoveBuff>(0);
    }

private:
    // What one equip put for one listed path: its own buff, or nothing of its own when the buff
    // was merged into one already there (or could not be made).
    struct PutBuff {
        bool Joined = false;
        OstrumEcs::EntityWeak Buff;
    };
    // What one equip put, per listed path in order. The serial tells this equip from a later
    // one of the same item.
    struct Equip {
        uint64_t Serial = 0;
        std::vector<PutBuff> Put;
    };
    std::map<uint64_t, Equip> put_; // per item id
    uint64_t lastSerial_ = 0;
};

} // namespace Brevane
