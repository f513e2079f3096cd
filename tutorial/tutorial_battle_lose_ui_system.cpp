/*
 * Hands a newly active loss screen to its view's Show, which also readies the buttons for another
 * showing; an empty view reference is skipped.
 */
#include "tutorial/tutorial_battle_lose_ui_system.h"

#include "tutorial/tutorial_battle_lose_ui_controller.h"
#include "tutorial/tutorial_scene_components.h"

namespace Brevane {

void TutorialBattleLoseUISystem::ActivateScreen(OstrumEcs::NodeAddedEvent&, ActiveTutorialBattleLoseUINode& node) {
    if (auto* view = node.Get<TutorialBattleLoseUIControllerComponent>().TutorialBattleLoseUIController.Get())
        view->Show();
}

} // namespace Brevane
