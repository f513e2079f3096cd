#include "tutorial/scripted_battle/priest_third_tutorial_input_restriction_system.h"

