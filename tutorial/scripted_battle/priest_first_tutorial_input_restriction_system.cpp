#include "tutorial/scripted_battle/priest_first_tutorial_input_restriction_system.h"

