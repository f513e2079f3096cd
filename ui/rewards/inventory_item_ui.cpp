/*
 * Fills the view of one owned item by handing its widgets and sprite maps to the shared card
 * helpers, while the badge and the selection frame are handled here and may both be absent.
 */
#include "ui/rewards/inventory_item_ui.h"

namespace Brevane::UI {

void InventoryItemUI::Set(const std::string& spriteId, Rarity rarityValue, bool isNew, int32_t level, int64_t count) {
    RewardCardParts::ShowIcon(itemImage.Get(), itemsIcons.get(), spriteId);
    RewardCardParts::ShowRarity(rarityValue, rarity.Get(), raritySprites.get(), countAndLevelRarities,
                                countAndLevelRaritySprites.get(), borderRarity.Get(), borderRaritySprites.get());
    SetBadge(isNew);
    RewardCardParts::ShowLevelAndCount(levelText.Get(), countText.Get(), level, count);
}

void InventoryItemUI::SetBadge(bool isNew) {
    // A count of 0 is set as well, so a view filled again with an older item loses its mark.
    if (auto* b = badge.Get()) b->SetCount(isNew ? 1 : 0);
}

void InventoryItemUI::SetSelection(bool isSelected) {
    if (auto* frame = selector.Get()) frame->SetActive(isSelected);
}

} // namespace Brevane::UI
