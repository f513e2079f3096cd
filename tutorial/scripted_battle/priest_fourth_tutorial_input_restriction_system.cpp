#include "tutorial/scripted_battle/priest_fourth_tutorial_input_restriction_system.h"

