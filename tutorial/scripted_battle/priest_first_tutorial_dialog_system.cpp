#include "tutorial/scripted_battle/priest_first_tutorial_dialog_system.h"

