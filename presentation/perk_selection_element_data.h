#pragma once
#include <string>

#include "items/item_types.h"
#include "presentation/text_state.h"

namespace Brevane {

// What one perk card shows: picture, rarity frame, name and description.
struct PerkSelectionElementData {
    std::string SpriteId;
    Brevane::Rarity Rarity = Brevane::Rarity::None;
    MultiLanguage::TextStateData PerkName;
    MultiLanguage::TextStateData PerkDescription;
};

} // namespace Brevane
