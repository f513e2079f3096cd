/*
 * Shows or hides the item card of an equipment slot, and finds slot views by type. Hiding the card
 * leaves the slot's own icon in place.
 */
#include "ui/equipment/equipment_slot.h"

#include <algorithm>

#include "platform/log.h"

namespace Brevane::UI {

void EquipmentSlot::Awake() {
    if (auto* icon = slotIcon.Get(); icon && slotIcons) icon->sprite = slotIcons->Get(Slot.SlotType);
}

void EquipmentSlot::Set(const std::optional<RewardUIData>& data, int64_t, int64_t) {
    if (!data) {
        Clear();
        return;
    }
    RewardUI* card = rewardUI.Get();
    if (!card) return;
    card->GetSceneObject()->SetActive(true);
    if (const auto* icons = card->itemsIcons.get()) {
        const auto& pairs = icons->items();
        // A missing icon is only logged; the card is filled all the same.
        if (std::none_of(pairs.begin(), pairs.end(),
                         [&](const auto& pair) { return pair.Key == data->SpriteId; }))
            Platform::Log::Error("Hero screen: no icon for the picture \"" + data->SpriteId +
                                 "\"; the slot shows the fallback");
    }
    // Works on a copy, since the caller's data is const and keeps its own IsNew.
    RewardUIData shown = *data;
    shown.IsNew = false;
    card->Set(shown);
}

void EquipmentSlot::Clear() {
    if (RewardUI* card = rewardUI.Get()) card->GetSceneObject()->SetActive(false);
}

void EquipmentSlotSelector::Prepare() {
    // Later calls end here, so Fill and ViewsOfType can both call this first without registering
    // the views twice.
    if (IsInited()) return;
    InitIfNeed();
    // The slot views stand in the scene; none is made from a template.
    RegisterInitialItems(initialItems);
}

std::vector<EquipmentSlot*> EquipmentSlotSelector::ViewsOfType(EquipmentSlotType type) {
    Prepare();
    std::vector<EquipmentSlot*> out;
    // Empty views are passed over, so callers get no null pointers.
    for (const auto& [slot, view] : GetItems())
        if (view && slot.SlotType == type) out.push_back(view);
    return out;
}

} // namespace Brevane::UI
