#pragma once
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_config.h"
#include "ecs/entity.h"
#include "platform/math.h"
#include "platform/scene_object.h"

namespace Brevane {

class BattleBackground;
class MainMenuController;
class MainMenuView;

// The main menu: the location's picture between two arrows, the campaign (or buy) button, the
// difficulty with its bonus note, the daily quest's chest with its badge, the settings button and
// the tutorial buttons. Places and sizes in canvas units from the middle of the screen (y up),
// pictures as sprite catalogue ids.
struct MainMenuLayout {
    // The backdrop over the whole of the menu, which covers its parent.
    std::string backdropSprite = "main-menu-backdrop";

    // The location: the part that follows the finger, and where the shown and the incoming
    // pictures stand while no change plays (the incoming one out of sight).
    Platform::Vector2 locationPosition{0, 280};
    Platform::Vector2 locationSize{900, 760};
    float incomingRestOffset = 1400.0f;
    // How far a change moves the pictures, and how long it takes.
    float locationChangeDistance = 1100.0f;
    float locationChangeSeconds = 0.4f;
    float newLocationSeconds = 0.8f;
    std::vector<std::pair<Backgrounds, std::string>> locationSprites = {
        {Backgrounds::FOREST, "main-menu-location-forest"},
        {Backgrounds::TEMPLE, "main-menu-location-temple"},
        {Backgrounds::CORRUPTED_FOREST, "main-menu-location-corrupted-forest"},
        {Backgrounds::TOWER, "main-menu-location-tower"},
        {Backgrounds::DESERT, "main-menu-location-desert"},
        {Backgrounds::CATACOMBS, "main-menu-location-catacombs"},
        {Backgrounds::HELL, "main-menu-location-hell"}};
    Backgrounds locationFallback = Backgrounds::FOREST;
    // The swipe: how far the picture follows either way, how long it glides back (seconds), and the
    // squared length in screen pixels below which a release changes nothing.
    float maxSwipeLocationDistance = 200.0f;
    float locationReturnTime = 0.3f;
    float deadSqrLength = 2500.0f;

    Platform::Vector2 leftArrowPosition{-480, 280};
    Platform::Vector2 rightArrowPosition{480, 280};
    Platform::Vector2 arrowSize{110, 110};
    // One picture pointing right; the left arrow shows it turned round.
    std::string arrowSprite = "main-menu-arrow";
    // An arrow with no location beyond it fades to this.
    float unusableArrowAlpha = 0.3f;

    Platform::Vector2 campaignPosition{0, -250};
    Platform::Vector2 campaignSize{520, 150};
    std::string campaignSprite = "main-menu-campaign-button";
    std::string campaignKey = "main-menu.campaign";
    std::string buySprite = "main-menu-buy-button";
    float buttonFontSize = 48.0f;

    Platform::Vector2 keysPosition{0, -120};
    float keysFontSize = 32.0f;

    Platform::Vector2 settingsPosition{440, 740};
    Platform::Vector2 settingsSize{110, 110};
    std::string settingsSprite = "main-menu-settings-button";

    // The difficulty button, one icon per difficulty from 0, and its bonus note below it.
    Platform::Vector2 difficultyPosition{-380, -250};
    Platform::Vector2 difficultySize{130, 130};
    std::string difficultyBackSprite = "main-menu-difficulty-back";
    std::vector<std::string> difficultyIcons = {"main-menu-difficulty-0", "main-menu-difficulty-1",
                                                "main-menu-difficulty-2"};
    Platform::Vector2 difficultyNotePosition{-380, -360};
    Platform::Vector2 difficultyNoteSize{260, 50};
    float difficultyNoteFontSize = 34.0f;
    float difficultyNoteFadeSeconds = 0.25f;

    // The daily quest of the shown location: its chest, and the count of open quests.
    Platform::Vector2 dailyQuestPosition{380, -250};
    Platform::Vector2 dailyQuestSize{150, 130};
    std::vector<std::string> chestSprites = {"item-chest-small", "item-chest-medium", "item-chest-large"};
    std::string chestFallback = "chest-unknown";
    Platform::Vector2 badgePosition{60, 55};

    // The tutorial battles' buttons, one per battle the hero has.
    std::vector<Platform::Vector2> tutorialPositions = {{-300, -460}, {0, -460}, {300, -460}};
    Platform::Vector2 tutorialSize{260, 100};
    std::string tutorialSprite = "button-secondary";
    std::vector<std::string> tutorialKeys = {"main-menu.tutorial-1", "main-menu.tutorial-2",
                                             "main-menu.tutorial-3"};
    float tutorialFontSize = 34.0f;
};

struct MainMenuObjects {
    Platform::SceneObject* root = nullptr;
    MainMenuController* controller = nullptr;
    MainMenuView* view = nullptr;
    // The MAIN_MENU screen, with the menu's clip.
    OstrumEcs::EntityPtr entity;
};

// The menu (hidden until it is the active screen) under the parent, with its screen entity, whose
// clip loops while the menu is shown.
MainMenuObjects BuildMainMenu(Platform::SceneObject* parent, const MainMenuLayout& layout,
                              const std::string& musicClip);

// The picture behind the battle field: a canvas of its own, sorted under the battle's canvases.
struct BattleBackgroundLayout {
    int sortingOrder = -10;
    Platform::Vector2 referenceResolution{1080, 1920};
    std::vector<std::pair<Backgrounds, std::string>> sprites = {
        {Backgrounds::FOREST, "battle-bg-forest"},
        {Backgrounds::TEMPLE, "battle-bg-temple"},
        {Backgrounds::CORRUPTED_FOREST, "battle-bg-corrupted-forest"},
        {Backgrounds::TOWER, "battle-bg-tower"},
        {Backgrounds::DESERT, "battle-bg-desert"},
        {Backgrounds::CATACOMBS, "battle-bg-catacombs"},
        {Backgrounds::HELL, "battle-bg-hell"}};
    std::string fallback = "battle-bg-forest";
};

struct BattleBackgroundObjects {
    Platform::SceneObject* root = nullptr;
    BattleBackground* background = nullptr;
    OstrumEcs::EntityPtr entity;
};

// The background under the parent (a root of the scene without one), with its entity.
BattleBackgroundObjects BuildBattleBackground(Platform::SceneObject* parent, const BattleBackgroundLayout& layout);

} // namespace Brevane
