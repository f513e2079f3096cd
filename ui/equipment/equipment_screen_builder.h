/*
 * Holds the default geometry, sprite names and text keys of the hero screen as plain data, and
 * declares the function that turns such a layout into scene objects. A caller can take the
 * defaults whole or change single fields of its own copy before passing it to
 * BuildEquipmentScreen. What comes back is a bundle of handles to the finished screen. The stat
 * lists are matched by position and the slots by key, so related entries have to be changed
 * together.
 */
#pragma once
#include <string>
#include <vector>

#include "ecs/entity.h"
#include "items/item_types.h"
#include "platform/math.h"
#include "platform/scene_object.h"
#include "ui/badges/badge_builder.h"

namespace Brevane {

namespace UI {
// Only pointers to these two appear below, so their names suffice here; code that calls into them
// needs their full definitions.
class EquipmentScreenController;
class EquipmentSlot;
} // namespace UI

// Where one equipment slot stands on the hero screen.
struct EquipmentSlotPlace {
    Slot slot;
    Platform::Vector2 position;
};

// The hero screen: portrait, name, description, level and experience at the top, the six stat
// lines, the slots in a row, the hero's skills, and the select or buy button at the bottom.
struct EquipmentScreenLayout {
    std::string backgroundSprite = "equipment-background";
    // Zero is the middle across, and y grows upward: the portrait stands at 700 and the button at
    // the bottom at -715.
    Platform::Vector2 portraitPosition{0, 700};
    Platform::Vector2 portraitSize{220, 220};
    std::vector<std::string> portraitSprites = {"heroes-novice", "heroes-abbess", "heroes-shaman", "heroes-necro"};
    std::string portraitFallback = "portrait-unknown";
    Platform::Vector2 leftArrowPosition{-400, 700};
    Platform::Vector2 rightArrowPosition{400, 700};
    Platform::Vector2 arrowSize{120, 120};
    std::string leftArrowSprite = "equipment-arrow";
    std::string rightArrowSprite = "equipment-arrow";
    // With centred pivots the portrait ends at x 110 and y 590, so this 80-unit mark, from 100 to
    // 180 across and 580 to 660 up, overlaps its lower right corner.
    Platform::Vector2 levelPosition{140, 620};
    Platform::Vector2 levelSize{80, 80};
    std::string levelSprite = "equipment-level";
    Platform::Vector2 namePosition{0, 545};
    Platform::Vector2 descriptionPosition{0, 470};
    Platform::Vector2 descriptionSize{860, 90};
    Platform::Vector2 expBarPosition{0, 390};
    Platform::Vector2 expBarSize{640, 36};
    std::string expBarBackSprite = "bar-back";
    std::string expBarSprite = "equipment-exp-bar";
    // The stat lines in two columns: party damage, party health, health, spell power, armor, crit.
    std::vector<Platform::Vector2> statPositions = {{-250, 290}, {250, 290},  {-250, 220},
                                                    {250, 220},  {-250, 150}, {250, 150}};
    Platform::Vector2 statSize{440, 56};
    // Same order as statPositions and statFormats: armor, at index 4, has the fifth position, the
    // armor title and the percent format. Moving an entry in one list alone would mislabel a stat.
    std::vector<std::string> statTitleKeys = {"names.stats.party-damage", "names.stats.party-health",
                                              "names.stats.health",       "names.stats.spell-power",
                                              "names.stats.armor",        "names.stats.crit"};
    std::vector<std::string> statFormats = {"equipment.stats.value",   "equipment.stats.value",
                                            "equipment.stats.value",   "equipment.stats.value",
                                            "equipment.stats.percent", "equipment.stats.crit"};
    std::string statSprite = "equipment-stat-line";
    // The slots, each keyed by the player's slot item it shows.
    std::vector<EquipmentSlotPlace> slots = {{{EquipmentSlotType::ARMOR, 0}, {-400, -60}},
                                             {{EquipmentSlotType::WEAPON, 0}, {-200, -60}},
                                             {{EquipmentSlotType::ACCESSORY, 0}, {0, -60}},
                                             {{EquipmentSlotType::PET, 0}, {200, -60}},
                                             {{EquipmentSlotType::MACHINE, 0}, {400, -60}}};
    // The slots stand 200 apart, so a width of 170 leaves 30 units between neighbours.
    Platform::Vector2 slotSize{170, 170};
    std::vector<std::pair<EquipmentSlotType, std::string>> slotIcons = {
        {EquipmentSlotType::ARMOR, "empty-armor"},         {EquipmentSlotType::WEAPON, "empty-weapon"},
        {EquipmentSlotType::ACCESSORY, "empty-accessory"}, {EquipmentSlotType::PET, "empty-pet"},
        {EquipmentSlotType::MACHINE, "empty-machine"},     {EquipmentSlotType::HEAD, "empty-head"}};
    std::string slotIconFallback = "empty-slot";
    std::vector<std::string> itemSprites = {
        "item-armor-a",     "item-armor-b",     "item-weapon-a",       "item-weapon-b",  "item-accessory-a",
        "item-accessory-b", "item-pet-a",       "item-pet-b",          "item-machine-a", "item-machine-b",
        "item-slot-armor",  "item-slot-weapon", "item-slot-accessory", "item-slot-pet",  "item-slot-machine"};
    std::string itemFallback = "item-unknown";
    std::vector<std::string> raritySprites = {"rarity-none", "rarity-common", "rarity-uncommon",
                                              "rarity-rare", "rarity-epic",   "rarity-legendary"};
    Platform::Vector2 badgeOffset{70, 70};
    // The values are given by position, so they have to keep the order CounterBadgeLayout expects.
    Kolvent::UI::Badges::CounterBadgeLayout badge{{44, 44}, "badge-mark", "badge-mark-pulse",
                                                  {64, 64}, 26.0f,        {0.106f, 0.129f, 0.188f, 1.0f}};
    Platform::Vector2 skillsPosition{0, -360};
    Platform::Vector2 skillCardSize{150, 210};
    // A card is 150 wide, so this is 15 units more.
    float skillSpacing = 165.0f;
    std::vector<std::string> skillSprites = {
        "skills-novice-simple-heal", "skills-novice-heal-and-heal-weakest",
        "skills-novice-recover",     "skills-novice-hot",
        "skills-novice-dispel",      "skills-novice-mass-shield",
        "skills-novice-mass-heal",   "skills-novice-strong-heal",
        "skills-necro-simple-heal",  "skills-necro-dispel",
        "skills-necro-bone",         "skills-shaman-chain-heal",
        "skills-shaman-rite",        "skills-shaman-tide",
        "skills-shaman-heat",        "skills-shaman-shield-totem",
        "skills-shaman-fire-totem",  "skills-shaman-wave-totem",
        "skills-shaman-storm-totem",
        "skills-necro-skulls",
        "skills-necro-aoe-heal",     "skills-necro-curse"};
    std::string skillFallback = "skill-unknown";
    std::string skillCardSprite = "perk-card-small";
    // Clear of the tab bar, whose top edge stands at -790.
    Platform::Vector2 buttonPosition{0, -715};
    // With a centred pivot the bottom edge lies at -715 - 60 = -775, 15 units above the tab bar; a
    // height over 150 would run into it.
    Platform::Vector2 buttonSize{360, 120};
    std::string selectSprite = "button";
    std::string buySprite = "equipment-buy-button";
    std::string inputBlockSprite = "white";
    float titleFontSize = 48.0f;
    float textFontSize = 28.0f;
    float smallFontSize = 22.0f;
    // The buy button's nudge when a locked hero's slot is tapped.
    float buyNudgeDuration = 0.4f;
    // At 1.15 the button grows to 414 by 138, so its bottom edge dips to -784 and still keeps 6
    // units from the tab bar.
    float buyNudgeScale = 1.15f;
};

// Handles to the built screen. The raw pointers start out null, carry no ownership in their type,
// and dangle once the objects behind them are destroyed.
struct EquipmentScreenObjects {
    Platform::SceneObject* root = nullptr;
    UI::EquipmentScreenController* controller = nullptr;
    std::vector<UI::EquipmentSlot*> slots;
    OstrumEcs::EntityPtr entity;
};

// The hero screen under the parent, hidden, with its screen entity (EQUIP, a full screen).
EquipmentScreenObjects BuildEquipmentScreen(Platform::SceneObject* parent,
                                            const EquipmentScreenLayout& layout);

} // namespace Brevane
