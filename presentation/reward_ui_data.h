/*
 * Plain data for one reward card, built either empty with the defaults below or in one go from all
 * seven values.
 */
#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "items/item_types.h"
#include "presentation/text_state.h"

namespace Brevane {

// What one reward card shows; a level or count of 0 shows none.
struct RewardUIData {
    RewardUIData() = default;
    // Takes the strings and the description by value and moves them in, so a caller passing
    // temporaries pays for no copy.
    RewardUIData(std::string spriteId, Brevane::Rarity rarity, std::string nameKey,
                 MultiLanguage::TextStateData description, int32_t level, int64_t count, bool isNew)
        : Rarity(rarity), SpriteId(std::move(spriteId)), NameKey(std::move(nameKey)),
          Description(std::move(description)), Level(level), Count(count), IsNew(isNew) {}

    Brevane::Rarity Rarity = Brevane::Rarity::None;
    std::string SpriteId;
    std::string NameKey;
    MultiLanguage::TextStateData Description;
    int32_t Level = 0;
    int64_t Count = 0;
    bool IsNew = false;
};

} // namespace Brevane
