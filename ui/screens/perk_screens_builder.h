/*
 * Describes the perk offer dialog and the level-up screen as plain layout structs with ready
 * defaults, and declares the functions that build scene objects from them. A caller may adjust a
 * layout first; the builders read it only while they build, so later changes to it have no effect
 * on a finished screen. Positions are measured from the centre of the panel, x to the right and y
 * upwards. The returned structs give the root, the controlling behaviour and the screen entity.
 */
#pragma once
#include <string>
#include <vector>

#include "ecs/entity.h"
#include "platform/math.h"
#include "platform/scene_object.h"

namespace Brevane {

namespace UI {
// Forward declarations are enough because the result structs only hold pointers; code that calls
// the dialog or the screen needs their own headers.
class PerkSelectionDialogController;
class LevelUpScreen;
} // namespace UI

// The pictures perk and reward cards may show: the picture ids the records name, with the
// fallbacks for ids not listed, and the rarity frames by rarity (None to Legendary).
struct PerkCardArt {
    // Every id is also the sprite's name in the art library. A perk whose picture id is missing
    // here shows the fallback.
    std::vector<std::string> perkSprites = {
        "perks-novice-aoe-heals-weakest", "perks-novice-dispel-bonus-heal", "perks-novice-dispel-shield",
        "perks-novice-free-strong-heal",  "perks-novice-heal-adds-hot",     "perks-novice-heal-low-hp-unit",
        "perks-novice-hot-armor",         "perks-novice-hot-attack",        "perks-novice-hot-jump",
        "perks-novice-pray-mana",         "perks-novice-recovery-crit-buff", "perks-novice-repeat-heal",
        "perks-novice-strong-heal-shield", "perks-novice-party-health", "perks-novice-party-damage",
        "perks-novice-party-damage-2",     "perks-novice-hero-power",   "perks-novice-party-armor",
        "perks-novice-max-mana",           "perks-novice-mana-regen",   "perks-abbess-party-health",
        "perks-abbess-party-damage",       "perks-abbess-party-damage-2", "perks-abbess-hero-power",
        "perks-abbess-party-armor",        "perks-abbess-max-mana",     "perks-abbess-mana-regen",
        "perks-necro-safe-blood",          "perks-necro-equal-blood",   "perks-necro-sacrifice",
        "perks-necro-hot-bone",            "perks-necro-strong-dispel", "perks-necro-fast-bone",
        "perks-necro-strong-bone",         "perks-necro-shield-heal",   "perks-necro-shield-bone-return",
        "perks-necro-summon-mastery",      "perks-necro-stun-curse",    "perks-shaman-improved-chain-heal",
        "perks-shaman-cheap-tide",         "perks-shaman-heat-duration-stacks", "perks-shaman-heat-cast-speed",
        "perks-shaman-rite-percent-heal",  "perks-shaman-rite-mana-bonus", "perks-shaman-rite-heat-synergy",
        "perks-shaman-rite-heal-buff",     "perks-shaman-cast-shield",  "perks-shaman-max-mana",
        "perks-shaman-mana-regen",         "perks-shaman-overheal-shield", "perks-shaman-strong-tide",
        "perks-shaman-totems-sp",          "perks-shaman-totems-attack",
        "perks-shaman-improved-storm",
        "perks-necro-first-skeleton",      "perks-necro-skeleton-mages", "perks-necro-summon-damage",
        "perks-necro-golem-death",         "perks-necro-skulls-armor",  "perks-necro-skulls-sword",
        "perks-necro-hp-max",              "perks-necro-skelet-spawn",
        "perks-shaman-earth-heal-weakest", "perks-shaman-wave-armor"};
    // Also the picture a card carries before its first fill, and its rarity frame when
    // raritySprites is empty.
    std::string perkFallback = "perk-unknown";
    // The order is the mapping: the index is cast to Rarity. A name inserted in the middle would
    // shift the frames of all rarities after it. The first entry is also the fallback and the
    // starting frame.
    std::vector<std::string> raritySprites = {"rarity-none", "rarity-common", "rarity-uncommon",
                                              "rarity-rare", "rarity-epic",   "rarity-legendary"};
};

// The perk offer dialog: the offered cards in a row above the row of perks already taken.
struct PerkSelectionScreenLayout {
    // Each layout has its own copy of the art, so changing it here leaves the level-up screen as
    // it is.
    PerkCardArt art;
    // The panel's edges lie at 340 to either side of the centre and 560 above and below it.
    Platform::Vector2 panelSize{680, 1120};
    std::string panelSprite = "perk-dialog-panel";
    std::string titleKey = "perk-selection.title";
    std::string takenTitleKey = "perk-selection.taken";
    Platform::Vector2 titlePosition{0, 480};
    // With cards 300 high, this row covers the heights from 0 to 300, between the dialog's title
    // and the title of the taken perks.
    Platform::Vector2 offeredRowPosition{0, 150};
    Platform::Vector2 takenTitlePosition{0, -180};
    Platform::Vector2 takenRowPosition{0, -330};
    Platform::Vector2 cardSize{200, 300};
    // Measured from centre to centre, so it must exceed the card's width: 215 leaves gaps of 15
    // between cards of 200. Three cards take 2 * 215 + 200 = 630 of the panel's 680; a fourth
    // would reach beyond it.
    float cardSpacing = 215.0f;
    Platform::Vector2 takenCardSize{120, 120};
    // Also from centre to centre, with gaps of 10. Five taken cards take 4 * 130 + 120 = 640 and
    // still fit the panel; six would need 770.
    float takenCardSpacing = 130.0f;
    std::string cardSprite = "perk-card";
    std::string takenCardSprite = "perk-card-small";
    std::string selectorSprite = "perk-card-selector";
    // Applies to the offered cards only; the picture of a taken card is derived from
    // takenCardSize.
    Platform::Vector2 pictureSize{100, 116};
    float titleFontSize = 44.0f;
    // Used for the names on the cards and for the title above the taken perks.
    float nameFontSize = 24.0f;
    float descriptionFontSize = 18.0f;
    std::string loaderSprite = "mini-loader";
    // The hide clip fades the dialog out and says "Hide" at its end.
    float hideDuration = 0.3f;
};

// The level-up screen over the main menu: portrait, the level's chest, the perk the level opens.
struct LevelUpScreenLayout {
    // Supplies the frames around the chest as well as the pictures and frames of the perk card.
    PerkCardArt art;
    Platform::Vector2 panelSize{640, 900};
    std::string panelSprite = "level-up-panel";
    std::string titleKey = "level-up.title";
    std::string perkTitleKey = "level-up.new-perk";
    Platform::Vector2 titlePosition{0, 390};
    Platform::Vector2 portraitPosition{0, 240};
    Platform::Vector2 portraitSize{160, 160};
    // Like the perk pictures, these ids are both the keys asked for and the names of the sprites.
    std::vector<std::string> portraitSprites = {"heroes-novice", "heroes-abbess", "heroes-shaman", "heroes-necro"};
    std::string portraitFallback = "portrait-unknown";
    Platform::Vector2 chestPosition{0, 40};
    Platform::Vector2 chestSize{140, 140};
    std::vector<std::string> chestSprites = {"item-chest-small", "item-chest-medium", "item-chest-large"};
    std::string chestFallback = "chest-unknown";
    // The centre of the perk card, which with a height of 300 covers -380 to -80 inside a panel
    // that ends at -450.
    Platform::Vector2 perkBlockPosition{0, -230};
    Platform::Vector2 perkCardSize{200, 300};
    // Puts the button into the upper right corner: with a size of 96 it reaches 318 and 448, just
    // inside the panel's edges at 320 and 450.
    Platform::Vector2 closePosition{270, 400};
    Platform::Vector2 closeSize{96, 96};
    std::string closeSprite = "close-button";
    float titleFontSize = 44.0f;
    // Shared by the chest's labels, the perk's title and its name; the perk's description is set 4
    // smaller, at 18.
    float textFontSize = 22.0f;
};

// The raw pointers lead into the scene tree below the given parent and are of use only as long as
// those objects exist.
struct PerkSelectionScreen {
    Platform::SceneObject* root = nullptr;
    UI::PerkSelectionDialogController* dialog = nullptr;
    OstrumEcs::EntityPtr entity;
};

struct LevelUpScreenObjects {
    Platform::SceneObject* root = nullptr;
    UI::LevelUpScreen* screen = nullptr;
    OstrumEcs::EntityPtr entity;
};

// Each screen under the parent, with its screen entity (PERK_SELECTION full, LEVEL_UP modal).
PerkSelectionScreen BuildPerkSelectionScreen(Platform::SceneObject* parent, const PerkSelectionScreenLayout& layout);
LevelUpScreenObjects BuildLevelUpScreen(Platform::SceneObject* parent, const LevelUpScreenLayout& layout);

} // namespace Brevane
