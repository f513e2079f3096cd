#include "tutorial/scripted_battle/priest_fourth_tutorial_stage_system.h"

