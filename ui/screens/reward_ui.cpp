/*
 * Fills a reward tile from loose values, or from a RewardUIData unpacked into the same call.
 * Picture, tooltip, rarity images and the level and count labels are written one after another; a
 * part whose reference or sprite map is missing is skipped and the others still get their values.
 */
#include "ui/screens/reward_ui.h"

#include <optional>

namespace Brevane::UI {

namespace {

void SetOrHide(MultiLanguage::TextState* view, const char* format, std::optional<int64_t> value) {
    if (!view) return;
    if (!value) {
        view->SetText("");
        // Deactivates the label's whole object, so the path below has to activate it again before
        // a later value can show.
        view->GetSceneObject()->SetActive(false);
        return;
    }
    view->GetSceneObject()->SetActive(true);
    view->SetTextKey(format, std::vector<MultiLanguage::TextParameter>{std::to_string(*value)});
}

} // namespace

void RewardUI::Set(const std::string& spriteId, Rarity rarityValue, const std::string& nameKey,
                   const MultiLanguage::TextStateData& description, bool, int32_t level, int64_t count) {
    SetSprite(spriteId);
    if (Tooltip* t = tooltip.Get()) t->Set(MultiLanguage::TextStateData{nameKey, std::nullopt}, description);
    SetRarity(rarityValue);
    // Level 0 stands for no level and hides the label, while a count shows from 2 up: a count of 1
    // hides its label, 5 is shown.
    SetOrHide(levelText.Get(), LEVEL_FORMAT, level != 0 ? std::optional<int64_t>(level) : std::nullopt);
    SetOrHide(countText.Get(), COUNT_FORMAT, count > 1 ? std::optional<int64_t>(count) : std::nullopt);
}

void RewardUI::Set(const RewardUIData& data) {
    Set(data.SpriteId, data.Rarity, data.NameKey, data.Description, false, data.Level, data.Count);
}

void RewardUI::SetRarity(Rarity rarityValue) {
    if (auto* image = rarity.Get(); image && raritySprites) image->sprite = raritySprites->Get(rarityValue);
    if (countAndLevelRaritySprites)
        for (const auto& ref : countAndLevelRarities)
            if (auto* image = ref.Get()) image->sprite = countAndLevelRaritySprites->Get(rarityValue);
    if (auto* image = borderRarity.Get(); image && borderRaritySprites)
        image->sprite = borderRaritySprites->Get(rarityValue);
}

void RewardUI::SetSprite(const std::string& spriteId) {
    auto* image = itemImage.Get();
    if (!image || !itemsIcons) return;
    image->sprite = itemsIcons->Get(spriteId);
    // Has to follow the sprite's assignment, since the size is taken from the sprite the image
    // holds.
    image->SetNativeSize();
}

} // namespace Brevane::UI
