#pragma once
#include <cstdint>

#include "ecs/engine/abstract_container.h"
#include "ecs/ordered_map.h"
#include "platform/object.h"
#include "presentation/reward_ui_data.h"
#include "ui/rewards/inventory_item_ui.h"

namespace Brevane::UI {

// Item views keyed by entity id, one of which the player picks with a tap.
class RewardUISelector
    : public Platform::BehaviourOf<RewardUISelector, Pellwick::AbstractSingleTargetSelector<uint64_t, InventoryItemUI>> {
public:
    // Also makes a tap on a view select it.
    void Init() override;
    // Shows one view per entry, each before the earlier ones. The views of the last fill are
    // taken back first and the selection is cleared, so no view is left under an id that is gone
    // or framed for an item it no longer shows.
    void SetItems(const OstrumEcs::OrderedMap<uint64_t, RewardUIData>& items);
};

} // namespace Brevane::UI
