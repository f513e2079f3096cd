#pragma once
#include <string>
#include <utility>
#include <vector>

#include "ecs/entity.h"
#include "platform/math.h"
#include "platform/scene_object.h"

namespace Brevane {

namespace UI {
class UpgradeSlotScreen;
} // namespace UI

// The slot upgrade panel over the equipment screen: the slot's header, level, progress bar and
// level-up text with the upgrade controls at the top, the item the slot holds in the middle, the
// fitting inventory in a scrolled grid below.
struct UpgradeSlotScreenLayout {
    Platform::Vector2 panelSize{1000, 1760};
    std::string panelSprite = "upgrade-slot-panel";
    // Slot type pictures, by slot type name, and the card pictures: item icons by sprite id (the
    // empty slots' ids included), with the fallback for ids not listed, and rarity borders from
    // None to Legendary.
    std::vector<std::pair<std::string, std::string>> slotTypeSprites = {
        {"ARMOR", "upgrade-slot-type-armor"}, {"WEAPON", "upgrade-slot-type-weapon"},
        {"ACCESSORY", "upgrade-slot-type-accessory"}, {"PET", "upgrade-slot-type-pet"},
        {"MACHINE", "upgrade-slot-type-machine"}};
    std::vector<std::pair<std::string, std::string>> itemIcons = {
        {"item-armor-a", "item-armor-a"},         {"item-armor-b", "item-armor-b"},
        {"item-weapon-a", "item-weapon-a"},       {"item-weapon-b", "item-weapon-b"},
        {"item-accessory-a", "item-accessory-a"}, {"item-accessory-b", "item-accessory-b"},
        {"item-pet-a", "item-pet-a"},             {"item-pet-b", "item-pet-b"},
        {"item-machine-a", "item-machine-a"},     {"item-machine-b", "item-machine-b"},
        {"empty-armor", "upgrade-slot-empty-armor"},         {"empty-weapon", "upgrade-slot-empty-weapon"},
        {"empty-accessory", "upgrade-slot-empty-accessory"}, {"empty-pet", "upgrade-slot-empty-pet"},
        {"empty-machine", "upgrade-slot-empty-machine"}};
    std::string itemIconFallback = "upgrade-slot-item-unknown";
    std::vector<std::string> raritySprites = {"rarity-none", "rarity-common", "rarity-uncommon",
                                              "rarity-rare", "rarity-epic",   "rarity-legendary"};

    // The upgrade block.
    Platform::Vector2 slotTypePosition{-400, 790};
    Platform::Vector2 slotTypeSize{96, 96};
    Platform::Vector2 headerPosition{0, 790};
    Platform::Vector2 backPosition{420, 790};
    Platform::Vector2 backSize{96, 96};
    std::string backSprite = "close-button";
    Platform::Vector2 levelPosition{-400, 650};
    Platform::Vector2 levelSize{110, 110};
    std::string levelSprite = "upgrade-slot-level";
    Platform::Vector2 barPosition{70, 650};
    Platform::Vector2 barSize{700, 40};
    std::string barBackSprite = "upgrade-slot-bar-back";
    std::string barFillSprite = "upgrade-slot-bar-fill";
    Platform::Vector2 levelUpPosition{0, 560};
    float levelUpWidth = 900;
    Platform::Vector2 upgradeButtonPosition{0, 400};
    Platform::Vector2 upgradeButtonSize{440, 110};
    std::string upgradeSprite = "upgrade-slot-button";
    std::string upgradeLockedSprite = "upgrade-slot-button-locked";
    std::string buyGoldSprite = "upgrade-slot-buy-gold";
    // The no-experience shake of the upgrade controls: its length and how far it moves.
    float noExpDuration = 0.4f;
    float noExpShake = 24.0f;

    // The item the slot holds.
    Platform::Vector2 selectedCardPosition{-360, 180};
    Platform::Vector2 cardSize{150, 150};
    Platform::Vector2 selectedTextsPosition{110, 270};
    float selectedTextsWidth = 660;
    std::string cardSprite = "upgrade-slot-card";
    std::string selectorSprite = "upgrade-slot-card-selector";

    // The inventory.
    std::string inventoryTitleKey = "equipment.upgrade.inventory";
    Platform::Vector2 inventoryTitlePosition{0, 20};
    Platform::Vector2 inventoryPosition{0, -450};
    Platform::Vector2 inventorySize{940, 880};
    int inventoryColumns = 5;
    Platform::Vector2 inventorySpacing{30, 30};
    int inventoryPoolCount = 10;
    std::string emptyInventoryKey = "equipment.upgrade.empty-inventory";

    float headerFontSize = 44.0f;
    float levelFontSize = 48.0f;
    float textFontSize = 26.0f;
    float smallFontSize = 22.0f;
    float buttonFontSize = 34.0f;
};

struct UpgradeSlotScreenObjects {
    Platform::SceneObject* root = nullptr;
    UI::UpgradeSlotScreen* screen = nullptr;
    OstrumEcs::EntityPtr entity;
};

// The panel under the parent, hidden, with its entity holding the panel.
UpgradeSlotScreenObjects BuildUpgradeSlotScreen(Platform::SceneObject* parent, const UpgradeSlotScreenLayout& layout);

} // namespace Brevane
