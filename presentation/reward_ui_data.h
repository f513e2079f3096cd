#pragma once
#include <cstdint>
#include <string>

#include "items/item_types.h"
#include "presentation/text_state.h"

namespace Brevane {

// What one reward card shows; a level or count of 0 shows none.
struct RewardUIData {
    Brevane::Rarity Rarity = Brevane::Rarity::None;
    std::string SpriteId;
    std::string NameKey;
    MultiLanguage::TextStateData Description;
    int32_t Level = 0;
    int64_t Count = 0;
    bool IsNew = false;
};

} // namespace Brevane
