#include "tutorial/scripted_battle/priest_second_tutorial_input_restriction_system.h"

