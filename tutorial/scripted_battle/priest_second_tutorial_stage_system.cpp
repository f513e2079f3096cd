#include "tutorial/scripted_battle/priest_second_tutorial_stage_system.h"

