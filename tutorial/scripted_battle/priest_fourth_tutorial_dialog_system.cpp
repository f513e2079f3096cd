#include "tutorial/scripted_battle/priest_fourth_tutorial_dialog_system.h"

