#pragma once
#include <string>
#include <vector>

#include "ecs/entity.h"
#include "platform/math.h"
#include "platform/scene_object.h"
#include "ui/battle/battle_statistics_ui_builder.h"

namespace Brevane {

namespace UI {
class BattleWinUIController;
class RewardUI;
class BattleWinRewardContainer;
} // namespace UI

// A reward card of the result screens: its size and text size, the item pictures by sprite id,
// and the rarity borders from None to Legendary.
struct RewardCardLayout {
    Platform::Vector2 cardSize{150, 150};
    float cardFontSize = 26.0f;
    std::vector<std::string> itemSprites = {
        "item-gold",        "item-hard-currency", "item-location-key", "item-weapon-a",     "item-weapon-b",
        "item-armor-a",     "item-armor-b",       "item-accessory-a",  "item-accessory-b",  "item-pet-a",
        "item-pet-b",       "item-machine-a",     "item-machine-b",    "item-chest-small",  "item-chest-medium",
        "item-chest-large", "item-experience-hero-small", "item-experience-user-small", "item-gem-blue",
        "item-gem-red"};
    std::string itemFallback = "item-unknown";
    std::vector<std::string> raritySprites = {"rarity-none", "rarity-common", "rarity-uncommon",
                                              "rarity-rare", "rarity-epic",   "rarity-legendary"};
};

// A reward card under the parent, hidden: the template a row's pool clones.
UI::RewardUI* BuildRewardCardTemplate(Platform::SceneObject* parent, const RewardCardLayout& layout);

// A horizontal row of reward cards under the parent, its list filling it from a card template.
UI::BattleWinRewardContainer* BuildRewardCardRow(const char* name, Platform::SceneObject* parent,
                                                 Platform::Vector2 position, const RewardCardLayout& card,
                                                 float spacing);

// The screen after a won campaign battle: the title, the morale bar, the battle's statistics, the
// reward lists with the daily timer under them, and the next and menu buttons; the morale panel
// slides in over them when the run's morale is spent. Places and sizes in canvas units from the
// screen's centre, pictures as sprite catalogue ids.
struct BattleWinLayout {
    Platform::Vector2 screenSize{1080, 1920};
    std::string backdropSprite = "battle-win-backdrop";
    std::string titleKey = "battle-win.title";
    // The title and the next button's caption after the run's last battle.
    std::string runCompleteTitleKey = "battle-win.campaign-complete";
    std::string finishKey = "battle-win.finish";
    Platform::Vector2 titlePosition{0, 760};
    float titleFontSize = 72.0f;

    // The morale: its caption over the bar, the bar's back and its two layers.
    std::string moraleKey = "battle-win.morale";
    Platform::Vector2 moraleCaptionPosition{0, 650};
    Platform::Vector2 moraleBarPosition{0, 590};
    Platform::Vector2 moraleBarSize{700, 48};
    std::string moraleBackSprite = "battle-win-morale-back";
    std::string moraleMainSprite = "battle-win-morale-main";
    std::string moralePositiveSprite = "battle-win-morale-positive";
    std::string moraleNegativeSprite = "battle-win-morale-negative";
    Platform::Color moralePositiveColor{1, 1, 1, 1};
    Platform::Color moraleNegativeColor{1, 1, 1, 1};

    StatisticsPanelLayout statistics{{0, 240}, {640, 520}};

    // The lists, one under the other from the top of the drop area: a title over each row of cards.
    Platform::Vector2 dropPosition{0, -60};
    float dropWidth = 1000.0f;
    // Room under each row for its cards' level texts.
    float dropSpacing = 40.0f;
    std::string oneOffTitleKey = "battle-win.one-off-rewards";
    std::string repeatTitleKey = "battle-win.repeat-rewards";
    std::string questsTitleKey = "battle-win.quest-rewards";
    float listTitleFontSize = 36.0f;
    RewardCardLayout card;
    float cardSpacing = 16.0f;
    float timerFontSize = 34.0f;
    // The daily timer stands on its own just above the buttons, clear of the lists.
    Platform::Vector2 timerPosition{0, -585};
    std::string loaderSprite = "mini-loader";
    Platform::Vector2 loaderPosition{0, -200};
    Platform::Vector2 loaderSize{80, 80};

    Platform::Vector2 nextPosition{220, -700};
    Platform::Vector2 menuPosition{-220, -700};
    Platform::Vector2 buttonSize{360, 120};
    std::string nextSprite = "battle-win-next-button";
    std::string menuSprite = "button-secondary";
    std::string nextKey = "battle-win.next";
    std::string menuKey = "battle-win.menu";
    float buttonFontSize = 44.0f;

    // The morale panel: at rest out of sight to the right, slid in by "ShowMorale".
    Platform::Vector2 moralePanelPosition{0, -300};
    Platform::Vector2 moralePanelSize{900, 360};
    float moralePanelRestOffset = 2000.0f;
    std::string moralePanelSprite = "battle-win-morale-panel";
    std::string moralePanelKey = "battle-win.no-morale";
    float moralePanelFontSize = 40.0f;
    float moraleSlideSeconds = 0.3f;
    // The hide clip folds the content up and says "Hide" at its end.
    float hideSeconds = 0.25f;
};

struct BattleWinObjects {
    Platform::SceneObject* root = nullptr;
    UI::BattleWinUIController* controller = nullptr;
    StatisticsPanel statistics;
    Platform::SceneObject* moralePanel = nullptr;
    // The CAMPAIGN_WIN screen.
    OstrumEcs::EntityPtr entity;
};

// The screen under the parent, hidden, with its screen entity (CAMPAIGN_WIN, a full screen). The
// ECS registry must be filled.
BattleWinObjects BuildBattleWinScreen(Platform::SceneObject* parent, const BattleWinLayout& layout);

} // namespace Brevane
