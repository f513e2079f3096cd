#pragma once
#include <string>
#include <vector>

#include "ecs/engine/entity_behaviour.h"
#include "platform/math.h"
#include "platform/scene_object.h"
#include "presentation/screen_types.h"
#include "ui/equipment/equipment_screen_builder.h"

namespace Brevane {

namespace UI {
class TopPanelController;
class BottomPanelController;
class BottomPanelElement;
} // namespace UI

// The strip at the top of the menu screens: the player's avatar with the level over it and the
// experience bar beside, then gold and hard currency, each with its change under it. Places and
// sizes are canvas units: the panel's from the screens' centre, its parts from the panel's.
struct TopPanelLayout {
    // Along the top edge of the 1080 by 1920 screens.
    // Held to the top edge of its area, so on a taller phone it stays at the top.
    Platform::Vector2 anchor{0.5f, 1.0f};
    Platform::Vector2 panelPosition{0, -85};
    Platform::Vector2 panelSize{1080, 170};
    std::string panelSprite = "top-panel";

    Platform::Vector2 avatarPosition{-450, 0};
    Platform::Vector2 avatarSize{130, 130};
    std::string avatarSprite = "user-avatar";
    Platform::Vector2 levelPosition{-395, -45};
    Platform::Vector2 levelSize{64, 64};
    std::string levelSprite = "top-panel-level";

    Platform::Vector2 expBarPosition{-200, 0};
    Platform::Vector2 expBarSize{300, 36};
    std::string expBarBackSprite = "top-panel-exp-back";
    std::string expBarMainSprite = "delta-bar-main";
    std::string expBarPositiveSprite = "delta-bar-positive";
    std::string expBarNegativeSprite = "delta-bar-negative";
    Platform::Color expBarPositiveColor{1, 1, 1, 1};
    Platform::Color expBarNegativeColor{1, 1, 1, 1};

    Platform::Vector2 goldPosition{130, 0};
    std::string goldSprite = "gold";
    Platform::Vector2 hardPosition{360, 0};
    std::string hardSprite = "hard";
    Platform::Vector2 currencyIconSize{64, 64};
    // The amount right of the icon, the change under the amount.
    float amountWidth = 160;
    Platform::Vector2 deltaOffset{0, -52};
    // The change rises on a gain and sinks on a loss while it fades in and out.
    float deltaLength = 1.0f;
    float valueUpdateMoment = 0.6f;
    float deltaTravel = 24.0f;
    Platform::Color amountColor{1, 1, 1, 1};
    Platform::Color deltaColor{1.0f, 0.92f, 0.55f, 1};

    float levelFontSize = 32.0f;
    float amountFontSize = 38.0f;
    float deltaFontSize = 30.0f;
};

// The tab bar at the bottom of the menu screens, one tab per kind of screen, left to right.
struct BottomPanelLayout {
    struct Tab {
        ScreenTypes screenType = ScreenTypes::MAIN_MENU;
        std::string iconSprite;
        std::string labelKey;
        bool startsLocked = false;
    };

    // Along the bottom edge of the 1080 by 1920 screens.
    // Held to the bottom edge of its area, so on a taller phone it stays at the bottom.
    Platform::Vector2 anchor{0.5f, 0.0f};
    Platform::Vector2 panelPosition{0, 85};
    Platform::Vector2 panelSize{1080, 170};
    std::string panelSprite = "bottom-panel";
    std::vector<Tab> tabs = {
        {ScreenTypes::EQUIP, "tab-equip", "tabs.equip", true},
        {ScreenTypes::MAIN_MENU, "tab-main-menu", "tabs.main-menu", false},
        {ScreenTypes::DAILY_QUESTS, "tab-daily-quests", "tabs.daily-quests", false},
        {ScreenTypes::CALENDAR, "tab-calendar", "tabs.calendar", false},
    };
    ScreenTypes initialTab = ScreenTypes::MAIN_MENU;
    // A tap on the selected tab selects it again rather than leaving no tab selected.
    bool IsDeselectable = false;

    float tabSpacing = 265;
    Platform::Vector2 tabSize{250, 150};
    std::string tabSprite = "tab-back";
    std::string selectedSprite = "tab-selected";
    std::string lockSprite = "tab-locked";
    std::string newSprite = "badge-mark";
    Platform::Vector2 iconPosition{0, 18};
    Platform::Vector2 iconSize{96, 96};
    Platform::Color lockedIconColor{0.45f, 0.45f, 0.5f, 1};
    Platform::Vector2 labelPosition{0, -50};
    float labelFontSize = 24.0f;
    // The equipment tab shows the selected hero's portrait, by its sprite id: the hero screen's
    // portraits, so every hero the screen sells has its picture on the tab too.
    std::vector<std::string> heroPortraits = EquipmentScreenLayout{}.portraitSprites;
    // The selected tab's icon grows and its highlight fades in.
    float selectLength = 0.15f;
    float selectedScale = 1.12f;
};

struct TopPanelObjects {
    Platform::SceneObject* root = nullptr;
    UI::TopPanelController* panel = nullptr;
    OstrumEcs::EntityBehaviour* entity = nullptr;
};

struct BottomPanelObjects {
    Platform::SceneObject* root = nullptr;
    UI::BottomPanelController* panel = nullptr;
    // The tabs in layout order.
    std::vector<UI::BottomPanelElement*> tabs;
    OstrumEcs::EntityBehaviour* entity = nullptr;
};

// The panels under the parent, shown, each bound to its own entity as it is enabled.
TopPanelObjects BuildTopPanel(Platform::SceneObject* parent, const TopPanelLayout& layout);
BottomPanelObjects BuildBottomPanel(Platform::SceneObject* parent, const BottomPanelLayout& layout);

} // namespace Brevane
