/*
 * Refills a list of tappable item views and joins their taps to the selection of the base
 * selector.
 */
#include "ui/rewards/reward_ui_selector.h"

namespace Brevane::UI {

void RewardUISelector::Init() {
    AbstractSingleTargetSelector::Init();
    OnClick.AddListener([this](InventoryItemUI* view) { SelectItem(view); });
}

void RewardUISelector::SetItems(const OstrumEcs::OrderedMap<uint64_t, RewardUIData>& items) {
    InitIfNeed();
    // The selection is dropped before Clear, while the selected view still belongs to the list.
    if (LastSelectedItem()) FullDeselect();
    Clear();
    items.ForEach([this](uint64_t id, const RewardUIData& data) {
        if (InventoryItemUI* view = AddItem(id)) view->Set(data.SpriteId, data.Rarity, data.IsNew, data.Level, data.Count);
    });
}

} // namespace Brevane::UI
