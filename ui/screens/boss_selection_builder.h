#pragma once
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_config.h"
#include "ecs/entity.h"
#include "platform/math.h"
#include "platform/scene_object.h"

namespace Brevane {

namespace UI {
class BossSelectionUIController;
}

// The boss selection screen: the run's progress line at the top, the offered battles' cards below
// it, each with its boss, the stage's background and its drops, and the panel of chances per level
// of a drop. Places and sizes in canvas units from the middle of the screen (y up), pictures as
// sprite catalogue ids.
struct BossSelectionLayout {
    Platform::Vector2 size{1080, 1920};
    std::string backdropSprite = "boss-selection-backdrop";
    std::string titleKey = "boss-selection.title";
    Platform::Vector2 titlePosition{0, 700};
    float titleFontSize = 52.0f;
    std::string loaderSprite = "mini-loader";
    // The hide clip fades the screen out and says "Hide" at its end.
    float hideDuration = 0.3f;

    // Choosing by dragging a card: the pointer's travel (screen pixels) past which a release
    // chooses. The chances panel hangs below a drop's anchor above the threshold (world units:
    // window pixels from the bottom), else stands above it, raised by the offset.
    float draggingLengthToSelect = 120.0f;
    float showDetailDropToUpThreshold = 320.0f;
    float upDetailOffset = 64.0f;

    // The progress line: cells one pitch apart, the current one in the middle of the screen, the
    // line shifted by the correction at the run's second-last battle.
    Platform::Vector2 progressPosition{0, 540};
    Platform::Vector2 cellSize{200, 130};
    int cellPitch = 260;
    float progressEndCorrection = -40.0f;
    std::string cellBorderSprite = "campaign-level-border";
    std::string cellCurrentSprite = "campaign-level-current";
    std::string cellCurrentEndSprite = "campaign-level-current-end";
    std::string cellLineSprite = "campaign-level-line";
    std::string skullSprite = "skull";
    std::string secretSprite = "secret";
    Platform::Vector2 cellIconSize{96, 96};
    float progressFontSize = 40.0f;
    int cellDefaultOrder = 0;
    int cellSwitchedOrder = 5;
    std::vector<std::string> bossSprites = {"boss-training-dummy", "boss-thorn-boar",     "boss-moss-troll",
                                            "boss-bog-witch",      "boss-stone-sentinel", "boss-fallen-acolyte",
                                            "boss-bell-wraith"};
    std::string bossFallback = "boss-unknown";

    // The cards, side by side, the last offered first.
    Platform::Vector2 cardsPosition{0, -190};
    Platform::Vector2 cardSize{340, 1080};
    float cardSpacing = 20.0f;
    std::string cardSprite = "boss-card";
    std::string cardSelectorSprite = "boss-card-selector";
    std::vector<std::pair<Backgrounds, std::string>> cardBackgrounds = {
        {Backgrounds::FOREST, "boss-card-bg-forest"},
        {Backgrounds::TEMPLE, "boss-card-bg-temple"},
        {Backgrounds::CORRUPTED_FOREST, "boss-card-bg-corrupted-forest"},
        {Backgrounds::TOWER, "boss-card-bg-tower"},
        {Backgrounds::DESERT, "boss-card-bg-desert"},
        {Backgrounds::CATACOMBS, "boss-card-bg-catacombs"},
        {Backgrounds::HELL, "boss-card-bg-hell"}};
    std::string cardBackgroundFallback = "boss-card-bg-forest";
    Platform::Vector2 portraitPosition{0, 360};
    Platform::Vector2 portraitSize{220, 220};
    Platform::Vector2 namePosition{0, 215};
    float nameFontSize = 32.0f;
    Platform::Vector2 infoPosition{120, 480};
    Platform::Vector2 infoSize{80, 80};
    std::string infoSprite = "boss-info-button";
    Platform::Vector2 selectPosition{0, -470};
    Platform::Vector2 selectSize{280, 100};
    std::string selectSprite = "boss-select-button";
    std::string selectKey = "boss-selection.select";
    float selectFontSize = 36.0f;
    std::string dropsTitleKey = "boss-selection.drops";
    Platform::Vector2 dropsTitlePosition{0, 160};
    float dropsTitleFontSize = 26.0f;

    // A card's drops, in a grid under its boss.
    Platform::Vector2 dropsPosition{0, 125};
    int dropColumns = 4;
    Platform::Vector2 dropCellSize{74, 128};
    Platform::Vector2 dropSpacing{6, 8};
    Platform::Vector2 dropIconSize{70, 70};
    // The item pictures keep their natural proportions, drawn at this share of their size.
    float itemPictureScale = 0.45f;
    std::vector<std::string> itemSprites = {
        "item-gold",         "item-hard-currency", "item-location-key",   "item-armor-a",   "item-armor-b",
        "item-weapon-a",     "item-weapon-b",      "item-accessory-a",    "item-accessory-b", "item-pet-a",
        "item-pet-b",        "item-machine-a",     "item-machine-b",      "item-gem-blue",  "item-gem-red",
        "item-experience-hero-small", "item-experience-user-small", "item-chest-small", "item-chest-medium",
        "item-chest-large"};
    std::string itemFallback = "item-unknown";
    // By rarity, None to Legendary.
    std::vector<std::string> rarityBorderSprites = {"rarity-none", "rarity-common", "rarity-uncommon",
                                                    "rarity-rare", "rarity-epic",   "rarity-legendary"};
    std::vector<std::string> rarityBgSprites = {"drop-bg-none", "drop-bg-common", "drop-bg-uncommon",
                                                "drop-bg-rare", "drop-bg-epic",   "drop-bg-legendary"};
    std::vector<std::string> rarityPlateSprites = {"drop-plate-none", "drop-plate-common", "drop-plate-uncommon",
                                                   "drop-plate-rare", "drop-plate-epic",   "drop-plate-legendary"};
    float dropFontSize = 18.0f;
    Platform::Vector2 detailButtonSize{30, 30};
    std::string detailButtonSprite = "drop-detail-button";

    // The chances per level of a drop.
    Platform::Vector2 detailSize{320, 0};
    Platform::Vector2 detailRowSize{300, 40};
    std::string detailSprite = "drop-detail-panel";
    float detailFontSize = 24.0f;
    float detailFadeSeconds = 0.15f;
};

struct BossSelectionObjects {
    Platform::SceneObject* root = nullptr;
    UI::BossSelectionUIController* controller = nullptr;
    // The BOSS_SELECTION screen.
    OstrumEcs::EntityPtr entity;
};

// The screen (hidden until it is the active screen) under the parent, with its screen entity.
BossSelectionObjects BuildBossSelectionScreen(Platform::SceneObject* parent, const BossSelectionLayout& layout);

} // namespace Brevane
