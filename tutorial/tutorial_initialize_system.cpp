/*
 * Turns the arrival and departure of four kinds of scene node into switching a scripted battle's
 * systems on and off. Each battle is reduced to one alias that ties its battle type to its four
 * systems, and the handlers only choose an alias and call On or Off, which forward to the
 * ScriptedBattle of that battle type. Nothing is stored here: the events and nodes passed in are
 * not read, as the node type in a handler's signature already says which battle is meant.
 */
#include "tutorial/tutorial_initialize_system.h"

#include "tutorial/scripted_battle/priest_first_tutorial_custom_logic_system.h"
#include "tutorial/scripted_battle/priest_first_tutorial_dialog_system.h"
#include "tutorial/scripted_battle/priest_first_tutorial_input_restriction_system.h"
#include "tutorial/scripted_battle/priest_first_tutorial_stage_system.h"
#include "tutorial/scripted_battle/priest_fourth_tutorial_custom_logic_system.h"
#include "tutorial/scripted_battle/priest_fourth_tutorial_dialog_system.h"
#include "tutorial/scripted_battle/priest_fourth_tutorial_input_restriction_system.h"
#include "tutorial/scripted_battle/priest_fourth_tutorial_stage_system.h"
#include "tutorial/scripted_battle/priest_second_tutorial_custom_logic_system.h"
#include "tutorial/scripted_battle/priest_second_tutorial_dialog_system.h"
#include "tutorial/scripted_battle/priest_second_tutorial_input_restriction_system.h"
#include "tutorial/scripted_battle/priest_second_tutorial_stage_system.h"
#include "tutorial/scripted_battle/priest_third_tutorial_custom_logic_system.h"
#include "tutorial/scripted_battle/priest_third_tutorial_dialog_system.h"
#include "tutorial/scripted_battle/priest_third_tutorial_input_restriction_system.h"
#include "tutorial/scripted_battle/priest_third_tutorial_stage_system.h"
#include "tutorial/scripted_battle/scripted_battle.h"

namespace Brevane::Tutorial {

namespace {

// The battle's four systems, in the order they are switched: stage machine, dialog, input
// restriction, script.
template <class Battle, class Stage, class Dialog, class Restriction, class Script>
struct Systems {
    // Battle picks the ScriptedBattle instance and the other four types go to it as one list,
    // whose order must stay as described above. The word template is required because SwitchOn
    // belongs to a type that depends on a template parameter; without it the following angle
    // bracket would be parsed as a comparison.
    static void On() { ScriptedBattle<Battle>::template SwitchOn<Stage, Dialog, Restriction, Script>(); }
    // Names the same four systems as On. The two lists must be changed together, or a system
    // switched on for the battle would be left out when it ends.
    static void Off() { ScriptedBattle<Battle>::template SwitchOff<Stage, Dialog, Restriction, Script>(); }
};

using First = Systems<PriestFirstTutorial, PriestFirstTutorialStageSystem, PriestFirstTutorialDialogSystem,
                      PriestFirstTutorialInputRestrictionSystem, PriestFirstTutorialCustomLogicSystem>;
using Second = Systems<PriestSecondTutorial, PriestSecondTutorialStageSystem, PriestSecondTutorialDialogSystem,
                       PriestSecondTutorialInputRestrictionSystem, PriestSecondTutorialCustomLogicSystem>;
using Third = Systems<PriestThirdTutorial, PriestThirdTutorialStageSystem, PriestThirdTutorialDialogSystem,
                      PriestThirdTutorialInputRestrictionSystem, PriestThirdTutorialCustomLogicSystem>;
using Fourth = Systems<PriestFourthTutorial, PriestFourthTutorialStageSystem, PriestFourthTutorialDialogSystem,
                       PriestFourthTutorialInputRestrictionSystem, PriestFourthTutorialCustomLogicSystem>;

} // namespace

// The node parameter ties a handler to its battle: a FirstNode added leads to First::On, a
// SecondNode to Second::On. Another battle would need its own alias, node type, pair of handlers
// and two lines in Bind.
void TutorialInitializeSystem::StartPriestFirstTutorial(OstrumEcs::NodeAddedEvent&, FirstNode&) { First::On(); }
void TutorialInitializeSystem::EndPriestFirstTutorial(OstrumEcs::NodeRemoveEvent&, FirstNode&) { First::Off(); }
void TutorialInitializeSystem::StartPriestSecondTutorial(OstrumEcs::NodeAddedEvent&, SecondNode&) { Second::On(); }
void TutorialInitializeSystem::EndPriestSecondTutorial(OstrumEcs::NodeRemoveEvent&, SecondNode&) { Second::Off(); }
void TutorialInitializeSystem::StartPriestThirdTutorial(OstrumEcs::NodeAddedEvent&, ThirdNode&) { Third::On(); }
void TutorialInitializeSystem::EndPriestThirdTutorial(OstrumEcs::NodeRemoveEvent&, ThirdNode&) { Third::Off(); }
void TutorialInitializeSystem::StartPriestFourthTutorial(OstrumEcs::NodeAddedEvent&, FourthNode&) { Fourth::On(); }
void TutorialInitializeSystem::EndPriestFourthTutorial(OstrumEcs::NodeRemoveEvent&, FourthNode&) { Fourth::Off(); }

} // namespace Brevane::Tutorial
