/*
 * Fills a reward card either from separate values or from a RewardUIData, which is unpacked into
 * the first form. Icon, rarity and texts go through the helpers shared with the inventory view;
 * the tooltip is filled here and skipped if the card has none.
 */
#include "ui/rewards/reward_ui.h"

namespace Brevane::UI {

void RewardUI::Set(const std::string& spriteId, Rarity rarityValue, const std::string& nameKey,
                   const MultiLanguage::TextStateData& description, bool, int32_t level, int64_t count) {
    SetSprite(spriteId);
    if (Tooltip* t = tooltip.Get()) t->Set(MultiLanguage::TextStateData{nameKey, std::nullopt}, description);
    SetRarity(rarityValue);
    RewardCardParts::ShowLevelAndCount(levelText.Get(), countText.Get(), level, count);
}

void RewardUI::Set(const RewardUIData& data) {
    Set(data.SpriteId, data.Rarity, data.NameKey, data.Description, false, data.Level, data.Count);
}

// Touches the rarity pictures only, so it can be called alone and leaves the icon, texts and
// tooltip as they are.
void RewardUI::SetRarity(Rarity rarityValue) {
    RewardCardParts::ShowRarity(rarityValue, rarity.Get(), raritySprites.get(), countAndLevelRarities,
                                countAndLevelRaritySprites.get(), borderRarity.Get(), borderRaritySprites.get());
}

void RewardUI::SetSprite(const std::string& spriteId) {
    RewardCardParts::ShowIcon(itemImage.Get(), itemsIcons.get(), spriteId);
}

} // namespace Brevane::UI
