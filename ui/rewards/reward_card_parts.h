#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ecs/engine/scriptable_map.h"
#include "items/item_types.h"
#include "platform/object.h"
#include "platform/widgets.h"
#include "ui/screens/rarity_view.h"
#include "ui/text/text_state_view.h"

// What the reward card and the inventory item view show alike: the item's icon, its rarity frames,
// and its level and count texts.
namespace Brevane::UI::RewardCardParts {

inline constexpr const char* LEVEL_FORMAT = "format.level";
inline constexpr const char* COUNT_FORMAT = "format.count";

// The icon of the sprite id (the map's fallback for an unknown id), at its native size.
void ShowIcon(Platform::Image* image, const ScriptableObjects::ScriptableImageMap* icons, const std::string& spriteId);

// The rarity's picture on the background, on every picture behind the count and level texts and on
// the border; a picture or map the view lacks is skipped.
void ShowRarity(Rarity rarity, Platform::Image* background, const ScriptableObjects::RaritySpriteMap* backgrounds,
                const std::vector<Platform::Ref<Platform::Image>>& countAndLevel,
                const ScriptableObjects::RaritySpriteMap* countAndLevelSprites, Platform::Image* border,
                const ScriptableObjects::RaritySpriteMap* borders);

// Level 0 shows no level text and a count below 2 no count text: a single thing needs no number.
// A text with nothing to say is emptied and hidden.
void ShowLevelAndCount(MultiLanguage::TextState* levelText, MultiLanguage::TextState* countText, int32_t level,
                       int64_t count);

} // namespace Brevane::UI::RewardCardParts
