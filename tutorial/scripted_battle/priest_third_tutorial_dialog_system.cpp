#include "tutorial/scripted_battle/priest_third_tutorial_dialog_system.h"

