#pragma once
#include <string>
#include <vector>

#include "ecs/entity.h"
#include "platform/math.h"
#include "platform/scene_object.h"

namespace Brevane {

namespace UI {
class CalendarScreen;
} // namespace UI

// The calendar screen: a page of daily entries, the streak row below it, the detail panel over
// both, and the blocker over everything while a claim waits.
struct CalendarScreenLayout {
    Platform::Vector2 panelSize{1040, 1500};
    std::string panelSprite = "calendar-panel";
    std::string titleKey = "calendar.title";
    Platform::Vector2 titlePosition{0, 680};
    std::string dailyTitleKey = "calendar.daily";
    Platform::Vector2 dailyTitlePosition{0, 520};
    Platform::Vector2 dailyRowPosition{0, 300};
    std::string streakTitleKey = "calendar.streak";
    Platform::Vector2 streakTitlePosition{0, 20};
    Platform::Vector2 streakRowPosition{0, -200};
    int dailyRewardsCount = 7;
    // One entry: its back, its card, the day above, the check over the card, the take button below.
    Platform::Vector2 entrySize{136, 300};
    float entrySpacing = 8.0f;
    std::string entrySprite = "calendar-entry";
    Platform::Vector2 cardSize{120, 120};
    Platform::Vector2 cardPosition{0, 20};
    Platform::Vector2 dayPosition{0, 115};
    Platform::Vector2 checkSize{64, 64};
    Platform::Vector2 checkPosition{36, -16};
    std::string checkSprite = "calendar-check";
    Platform::Vector2 takeSize{128, 64};
    Platform::Vector2 takePosition{0, -105};
    std::string takeSprite = "calendar-take";
    std::string takeKey = "calendar.take";
    // In the take button's place on the next day while it is not due yet.
    std::string nextKey = "calendar.next-day";
    // The pictures the cards know; any other shows as the fallback.
    std::vector<std::string> itemSprites = {
        "item-gold",      "item-hard-currency", "item-chest-small", "item-chest-medium", "item-chest-large",
        "item-armor-a",   "item-armor-b",       "item-weapon-a",    "item-weapon-b",     "item-accessory-a",
        "item-accessory-b", "item-pet-a",       "item-pet-b",       "item-machine-a",    "item-machine-b",
        "item-location-key"};
    std::string itemFallback = "calendar-day-empty";
    // The pictures come at their own size, up to 200 pixels; scaled to sit inside the frame.
    float itemScale = 0.6f;
    // Frames by rarity, None to Legendary.
    std::vector<std::string> raritySprites = {"rarity-none", "rarity-common", "rarity-uncommon",
                                              "rarity-rare", "rarity-epic",   "rarity-legendary"};
    // The detail panel with the claim's rewards.
    Platform::Vector2 detailSize{860, 520};
    std::string detailSprite = "calendar-detail-panel";
    std::string detailTitleKey = "calendar.detail-title";
    Platform::Vector2 detailTitlePosition{0, 190};
    Platform::Vector2 detailCardSize{150, 150};
    Platform::Vector2 detailRowPosition{0, 0};
    Platform::Vector2 closePosition{390, 220};
    Platform::Vector2 closeSize{96, 96};
    std::string closeSprite = "close-button";
    std::string blockerSprite = "calendar-blocker";
    float titleFontSize = 52.0f;
    float headerFontSize = 38.0f;
    float textFontSize = 26.0f;
};

struct CalendarScreenObjects {
    Platform::SceneObject* root = nullptr;
    UI::CalendarScreen* screen = nullptr;
    OstrumEcs::EntityPtr entity;
};

// The screen under the parent, hidden, with its screen entity (CALENDAR, a full screen).
CalendarScreenObjects BuildCalendarScreen(Platform::SceneObject* parent, const CalendarScreenLayout& layout);

} // namespace Brevane
