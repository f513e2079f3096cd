#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_config.h"
#include "ecs/entity.h"
#include "ecs/utils/range.h"
#include "items/item_types.h"
#include "presentation/text_state.h"

namespace Brevane {

// One item a boss's repeat reward may drop, as its card's drop list shows it.
struct BossDropUIData {
    std::string SpriteId;
    Brevane::Rarity Rarity = Brevane::Rarity::Common;
    std::string NameKey;
    MultiLanguage::TextStateData Description;
    // The chance to drop at all, 0 to 1.
    float TotalChance = 0.0f;
    // Inclusive level ranges with their chances, ascending by level.
    std::vector<std::pair<Range<int32_t>, float>> LevelChances;
    // Inclusive count range; 0 to 0 for an item that has no count.
    Range<int64_t> Count;
};

// One offered battle's card: the boss made for it, the stage's background and the drop preview.
struct BossSelectionElementData {
    OstrumEcs::EntityPtr Boss;
    Backgrounds Background = Backgrounds::FOREST;
    std::vector<BossDropUIData> DropData;
};

// The cards of an offer under their battle paths, in the order of the offer.
using BossSelectionItems = std::vector<std::pair<std::string, BossSelectionElementData>>;

} // namespace Brevane
