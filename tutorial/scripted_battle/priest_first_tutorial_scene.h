#pragma once
#include <cstdint>

#include "platform/math.h"
#include "tutorial/scripted_battle/tutorial_battle_controllers.h"
#include "ui/battle/battle_screen.h"

namespace Brevane::Tutorial {

// Where the first battle's lesson points on the battle screen. The player's hex is that of the
// battle's field ("tutorial/priest-1/field": three by three, the Priest in the middle).
struct PriestFirstTutorialSceneLayout {
    int32_t fieldColumns = 3;
    int32_t fieldRows = 3;
    int32_t halfOffsetsCount = 0;
    bool isOffsetEven = false;
    int32_t playerX = 1;
    int32_t playerY = 1;
    std::string playerGreetingsKey = "tutorial.priest-1.player-greetings";
    std::string prepareForBattleKey = "tutorial.priest-1.prepare-for-battle";
};

// Gives the first battle's controller its screen rectangles (over the player's hex, the hero
// panel's mana bar and the boss's health bar), the boss's queue and the switcher that lifts the
// boss's panel above the spotlight.
void WirePriestFirstTutorialScene(PriestFirstTutorialController& controller, const BattleScreen::Objects& screen,
                                  int sortingOrder, const PriestFirstTutorialSceneLayout& layout = {});

} // namespace Brevane::Tutorial
