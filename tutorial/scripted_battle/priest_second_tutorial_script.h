#pragma once
#include "tutorial/scripted_battle/priest_tutorial_battles.h"

namespace Brevane::Tutorial {

// The second lesson: the boss's skill queue and the area heal, then the free fight with one pause
// when mana runs out. Its tables over the shared frame.
TutorialBattleScript<PriestSecondTutorial> MakePriestSecondTutorialScript();

// The record of the area heal the lesson hands the player, and the slot it goes into.
inline constexpr const char* PRIEST_SECOND_AOE_HEAL_PATH = "tutorial/priest-2/hero/skills/aoe-heal";
inline constexpr int32_t PRIEST_SECOND_AOE_HEAL_SLOT = 3;

// Puts the finger on the player's own hex, showing the swipe into the area heal's segment.
void ShowSwipeToAoeHeal(PriestSecondTutorialController& controller);

} // namespace Brevane::Tutorial
