#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "items/item_types.h"
#include "presentation/hero_stat_data.h"
#include "presentation/perk_selection_element_data.h"
#include "presentation/reward_ui_data.h"
#include "presentation/text_state.h"

namespace Brevane {

// What one equipment slot of the hero screen shows: the card of the item the hero wears there, or
// none, and the experience bar of the player's slot item behind it.
struct EquipmentSlotData {
    std::optional<Brevane::RewardUIData> RewardUIData;
    int64_t LevelStartExp = 0;
    int64_t Exp = 0;
    int64_t ExpToLevel = 0;
};

// The slots of one hero, by the place of the player's slot item.
using EquipmentSlotTable = std::unordered_map<Slot, EquipmentSlotData>;

// Everything the hero screen shows of one hero.
struct EquipmentScreenData {
    std::string HeroPath;
    int32_t Order = 0;
    int32_t Level = 0;
    // The experience gathered within the level and the span of the level.
    int64_t Exp = 0;
    int64_t ExpToLevel = 0;
    bool IsSelected = false;
    bool IsSelectable = false;
    bool IsFirstHero = false;
    bool IsLastHero = false;
    bool IsAffordable = false;
    std::string SpriteId;
    // The price by currency record, in the record's order.
    std::vector<std::pair<std::string, int64_t>> Prices;
    EquipmentSlotTable Slots;
    std::vector<PerkSelectionElementData> Skills;
    // Party damage, party health, health, spell power, armor, crit.
    std::vector<HeroStatData> Stats;
    MultiLanguage::TextStateData Name;
    MultiLanguage::TextStateData Description;
};

} // namespace Brevane
