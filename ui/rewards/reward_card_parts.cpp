/*
 * Puts an item's icon, rarity pictures, level and count on widgets that the caller owns. The
 * functions keep no state and check each widget and map for null before use, so a view may lack
 * some of them. Level and count share one helper that either writes the number or hides the text.
 */
#include "ui/rewards/reward_card_parts.h"

#include <optional>

namespace Brevane::UI::RewardCardParts {

namespace {

void SetOrHide(MultiLanguage::TextState* view, const char* format, std::optional<int64_t> value) {
    if (!view) return;
    if (!value) {
        view->SetText("");
        view->GetSceneObject()->SetActive(false);
        return;
    }
    // An earlier call may have hidden the object, so it is shown again before it gets its text.
    view->GetSceneObject()->SetActive(true);
    view->SetTextKey(format, std::vector<MultiLanguage::TextParameter>{std::to_string(*value)});
}

} // namespace

void ShowIcon(Platform::Image* image, const ScriptableObjects::ScriptableImageMap* icons, const std::string& spriteId) {
    if (!image || !icons) return;
    image->sprite = icons->Get(spriteId);
    // The size comes from the sprite just assigned, so this has to follow the assignment.
    image->SetNativeSize();
}

void ShowRarity(Rarity rarity, Platform::Image* background, const ScriptableObjects::RaritySpriteMap* backgrounds,
                const std::vector<Platform::Ref<Platform::Image>>& countAndLevel,
                const ScriptableObjects::RaritySpriteMap* countAndLevelSprites, Platform::Image* border,
                const ScriptableObjects::RaritySpriteMap* borders) {
    if (background && backgrounds) background->sprite = backgrounds->Get(rarity);
    if (countAndLevelSprites)
        for (const auto& ref : countAndLevel)
            if (Platform::Image* image = ref.Get()) image->sprite = countAndLevelSprites->Get(rarity);
    if (border && borders) border->sprite = borders->Get(rarity);
}

void ShowLevelAndCount(MultiLanguage::TextState* levelText, MultiLanguage::TextState* countText, int32_t level,
                       int64_t count) {
    // Level 3 with count 1 shows the level alone. The tests differ below zero: a negative level
    // would still be shown, a negative count is hidden.
    SetOrHide(levelText, LEVEL_FORMAT, level != 0 ? std::optional<int64_t>(level) : std::nullopt);
    SetOrHide(countText, COUNT_FORMAT, count > 1 ? std::optional<int64_t>(count) : std::nullopt);
}

} // namespace Brevane::UI::RewardCardParts
