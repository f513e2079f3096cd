#include "tutorial/scripted_battle/priest_first_tutorial_custom_logic_system.h"

