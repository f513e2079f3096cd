#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "items/item_types.h"
#include "presentation/text_state.h"

namespace Brevane {

// The item a slot holds, as the slot upgrade panel shows it: its card, name, narrative and bonuses.
struct SelectedInventoryItemData {
    int32_t Level = 0;
    std::string SpriteId;
    Brevane::Rarity Rarity = Brevane::Rarity::None;
    std::string NameKey;
    MultiLanguage::TextStateData NarrativeDescription;
    std::vector<MultiLanguage::TextStateData> BonusDescription;
};

} // namespace Brevane
