#include "tutorial/scripted_battle/priest_second_tutorial_dialog_system.h"

