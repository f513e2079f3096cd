#pragma once
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_config.h"
#include "ecs/entity.h"
#include "items/item_types.h"
#include "platform/math.h"
#include "platform/scene_object.h"

namespace Brevane {

namespace UI {
class DailyQuestScreen;
} // namespace UI

// The daily quest screen: the title, the row of per-rarity timers, and the list of quests, each a
// card with its location's picture, its chest and its start button, or the chest and the time left
// of a locked slot; all of it between the top panel's band and the tab bar's.
struct DailyQuestScreenLayout {
    std::string backdropSprite = "daily-quests-backdrop";
    std::string titleKey = "daily-quests.title";
    Platform::Vector2 titlePosition{0, 730};
    float titleFontSize = 56.0f;

    // The timer row: one view per rarity that quests come in, left to right.
    std::vector<Rarity> timerRarities = {Rarity::Common, Rarity::Rare, Rarity::Epic};
    std::vector<std::pair<Rarity, std::string>> timerSprites = {{Rarity::Common, "daily-timer-common"},
                                                                {Rarity::Uncommon, "daily-timer-uncommon"},
                                                                {Rarity::Rare, "daily-timer-rare"},
                                                                {Rarity::Epic, "daily-timer-epic"},
                                                                {Rarity::Legendary, "daily-timer-legendary"}};
    std::string timerFallback = "daily-timer-common";
    std::string timersTitleKey = "daily-quests.next";
    std::string noTimersKey = "daily-quests.none-coming";
    Platform::Vector2 timersTitlePosition{0, 650};
    Platform::Vector2 timersRowPosition{0, 570};
    float timerSpacing = 320.0f;
    Platform::Vector2 timerSize{280, 96};
    Platform::Vector2 timerImageSize{80, 80};
    float timerFontSize = 40.0f;

    // The quest list, from its top down.
    Platform::Vector2 listTop{0, 470};
    Platform::Vector2 listSize{960, 1100};
    float listSpacing = 40.0f;
    int initialPoolCount = 3;
    Platform::Vector2 cardSize{960, 320};
    std::string cardSprite = "daily-quest-card";
    std::string lockedCardSprite = "daily-quest-card-locked";
    Platform::Vector2 backgroundPosition{-230, 0};
    Platform::Vector2 backgroundSize{460, 280};
    std::vector<std::pair<Backgrounds, std::string>> backgroundSprites = {
        {Backgrounds::FOREST, "location-forest"},
        {Backgrounds::TEMPLE, "location-temple"},
        {Backgrounds::CORRUPTED_FOREST, "location-corrupted-forest"},
        {Backgrounds::TOWER, "location-tower"},
        {Backgrounds::DESERT, "location-desert"},
        {Backgrounds::CATACOMBS, "location-catacombs"},
        {Backgrounds::HELL, "location-hell"}};
    std::string backgroundFallback = "location-forest";

    // The chest card: the chests' pictures and the frames of their rarities (None to Legendary).
    Platform::Vector2 chestPosition{130, 30};
    Platform::Vector2 chestSize{180, 170};
    std::vector<std::string> chestSprites = {"item-chest-small", "item-chest-medium", "item-chest-large"};
    std::string chestFallback = "chest-unknown";
    std::vector<std::string> raritySprites = {"rarity-none", "rarity-common", "rarity-uncommon",
                                              "rarity-rare", "rarity-epic",   "rarity-legendary"};
    float chestFontSize = 24.0f;

    Platform::Vector2 startPosition{340, -90};
    Platform::Vector2 startSize{220, 100};
    std::string startSprite = "button";
    std::string startKey = "daily-quests.start";
    float startFontSize = 36.0f;
    Platform::Vector2 questTextPosition{340, 60};
    Platform::Vector2 questTextSize{240, 150};
    std::string questTextKey = "daily-quests.quest";
    float questTextFontSize = 26.0f;
    // The locked slot's veil over the card, its label and the time left.
    std::string lockSprite = "daily-quest-lock";
    Platform::Vector2 lockPosition{-230, 0};
    Platform::Vector2 lockSize{120, 120};
    std::string lockedKey = "daily-quests.locked";
    Platform::Vector2 lockedTextPosition{340, 40};
    Platform::Vector2 timerTextPosition{340, -50};
    float lockedFontSize = 30.0f;
    float lockedTimerFontSize = 48.0f;
};

struct DailyQuestScreenObjects {
    Platform::SceneObject* root = nullptr;
    UI::DailyQuestScreen* screen = nullptr;
    OstrumEcs::EntityPtr entity;
};

// The screen (hidden) under the parent, with its screen entity (DAILY_QUESTS, a full screen).
DailyQuestScreenObjects BuildDailyQuestScreen(Platform::SceneObject* parent,
                                              const DailyQuestScreenLayout& layout);

} // namespace Brevane
