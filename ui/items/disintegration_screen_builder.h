#pragma once
#include <string>
#include <utility>
#include <vector>

#include "ecs/entity.h"
#include "items/item_types.h"
#include "platform/math.h"
#include "platform/scene_object.h"

namespace Brevane {

namespace UI {
class DisintegrationScreenController;
} // namespace UI

// The disintegration screen over the whole canvas: the plain reward cards at the top, one block
// per slot type below them, the close button in the corner; all of it under the band of the top
// panel, which stays over the screen while the rewards settle.
struct DisintegrationScreenLayout {
    // The whole screen, in the canvas's reference units.
    Platform::Vector2 screenSize{1080, 1920};
    std::string panelSprite = "disintegration-panel";
    std::string titleKey = "disintegration.title";
    Platform::Vector2 titlePosition{0, 730};
    float titleFontSize = 56.0f;
    Platform::Vector2 closePosition{460, 730};
    Platform::Vector2 closeSize{96, 96};
    std::string closeSprite = "close-button";

    // The rewards handed over unchanged.
    std::string otherRewardsTitleKey = "disintegration.other-rewards";
    Platform::Vector2 otherRewardsTitlePosition{0, 630};
    Platform::Vector2 otherRewardsPosition{0, 520};
    float otherRewardSpacing = 140.0f;

    // The blocks, stacked from the top one.
    Platform::Vector2 firstBlockPosition{0, 320};
    float blockSpacing = 285.0f;
    Platform::Vector2 blockSize{1000, 270};
    std::string blockSprite = "disintegration-block";
    Platform::Vector2 headerPosition{-250, 100};
    float headerFontSize = 36.0f;
    Platform::Vector2 slotImagePosition{-440, 80};
    Platform::Vector2 slotImageSize{90, 90};
    std::vector<std::pair<EquipmentSlotType, std::string>> slotSprites = {
        {EquipmentSlotType::WEAPON, "disintegration-slot-weapon"},
        {EquipmentSlotType::ARMOR, "disintegration-slot-armor"},
        {EquipmentSlotType::ACCESSORY, "disintegration-slot-accessory"},
        {EquipmentSlotType::MACHINE, "disintegration-slot-machine"},
        {EquipmentSlotType::PET, "disintegration-slot-pet"}};
    std::string slotFallback = "disintegration-slot-weapon";
    Platform::Vector2 levelPosition{440, 80};
    Platform::Vector2 levelSize{90, 90};
    std::string levelSprite = "disintegration-level";
    float levelFontSize = 40.0f;
    Platform::Vector2 barPosition{60, 40};
    Platform::Vector2 barSize{600, 36};
    std::string barBackSprite = "disintegration-bar-back";
    std::string barFillSprite = "disintegration-bar-fill";
    float barFontSize = 26.0f;
    Platform::Vector2 cardsPosition{0, -60};
    Platform::Vector2 cardSize{120, 120};
    Platform::Vector2 cardSpacing{150, 150};
    // Six cards a row fit the block with their level texts apart.
    int cardsPerRow = 6;
    std::string cardSprite = "disintegration-card";
    std::string labelSprite = "disintegration-label";
    float cardFontSize = 22.0f;
    std::string extractSprite = "disintegration-extract";
    Platform::Vector2 extractSize{80, 80};
    Platform::Vector2 flyingTextPosition{360, 40};
    float flyingTextRise = 110.0f;

    // Item pictures by sprite id, with the fallback for ids not listed, and the rarity frames.
    std::vector<std::string> itemSprites = {
        "item-gold",        "item-hard-currency", "item-location-key", "item-weapon-a",     "item-weapon-b",
        "item-armor-a",     "item-armor-b",       "item-accessory-a",  "item-accessory-b",  "item-pet-a",
        "item-pet-b",       "item-machine-a",     "item-machine-b",    "item-chest-small",  "item-chest-medium",
        "item-chest-large"};
    std::string itemFallback = "chest-unknown";
    std::vector<std::string> raritySprites = {"rarity-none", "rarity-common", "rarity-uncommon",
                                              "rarity-rare", "rarity-epic",   "rarity-legendary"};

    // Clip lengths: the block's start, a card crumbling, a label arriving, the rarity's flight and
    // the bar's run for one bonus.
    float queueStartDuration = 0.4f;
    float disintegrateDuration = 0.5f;
    float labelDuration = 0.35f;
    float extractFlightDuration = 0.45f;
    float bonusExpAnimationDuration = 0.6f;
    float flyingTextDuration = 0.9f;
};

struct DisintegrationScreenObjects {
    Platform::SceneObject* root = nullptr;
    UI::DisintegrationScreenController* controller = nullptr;
    OstrumEcs::EntityPtr entity;
};

// The screen under the parent, hidden, with its screen entity (DISINTEGRATION, a full screen).
DisintegrationScreenObjects BuildDisintegrationScreen(Platform::SceneObject* parent,
                                                      const DisintegrationScreenLayout& layout);

} // namespace Brevane
