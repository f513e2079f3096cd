#include "tutorial/scripted_battle/priest_third_tutorial_stage_system.h"

