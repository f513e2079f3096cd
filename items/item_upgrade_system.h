#pragma once
#include "ecs/system.h"
#include "items/upgrade_events.h"
#include "registry/nodes/items.h"

namespace Brevane {

// Grades owned items up along their family's grades in "items-level-config": an item below the
// last level of its grade gains a level; at that level it is replaced, in the same groups and
// equipped, by a new entity of the next grade's record; past its last grade nothing changes.
class ItemUpgradeSystem : public OstrumEcs::EcsSystem {
public:
    using UpgradableItemNode = Nodes::ItemUpgradeSystem_UpgradableItemNode;

    void UpgradeItem(UpgradeItemEvent& e, UpgradableItemNode& node);

    static void Bind(OstrumEcs::Binder<ItemUpgradeSystem>& b) { b.On<&ItemUpgradeSystem::UpgradeItem>(0); }
};

} // namespace Brevane
