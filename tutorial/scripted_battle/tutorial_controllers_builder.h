#pragma once
#include <string>

#include "platform/math.h"
#include "platform/scene_object.h"
#include "tutorial/scripted_battle/tutorial_battle_controllers.h"
#include "battle/tutorial_storage.h"
#include "tutorial/widgets/hint_widgets_builder.h"
#include "ui/battle/battle_screen.h"
#include "ui/text/dialog_box.h"

namespace Brevane::Tutorial {

// Every value of the scripted battles' scene part: the widgets, the player's speech box with the
// portrait beside it, the tap-to-continue indicator and the controllers' editor values. Places in
// reference pixels from the screen's middle (y up).
struct TutorialControllersLayout {
    UI::HintWidgetsLayout widgets;
    int sortingOrder = 0;
    UI::DialogBoxLayout playerDialog{.size = {660, 220}};
    Platform::Vector2 playerDialogPosition{110, -330};
    // The fourth battle points at the field's lower row, which the box above would hide: its box
    // stands between the boss's panel and the field.
    Platform::Vector2 fourthPlayerDialogPosition{0, 390};
    std::string portraitSprite = "heroes-novice";
    Platform::Vector2 portraitPosition{-380, -330};
    Platform::Vector2 portraitSize{180, 180};
    std::string tapHintKey = "tutorial.click-to-continue";
    Platform::Vector2 tapHintPosition{0, -470};
    Platform::Vector2 tapHintSize{700, 60};
    float tapHintFontSize = 36.0f;
    float timeBeforeSkipPhrase = 1.0f;
    int32_t tapCircleCountToHint = 3;
    // The ids of the four battles' tutorial objects in the scene's storage, first to fourth.
    std::string firstId = "priest-tutorial-1";
    std::string secondId = "priest-tutorial-2";
    std::string thirdId = "priest-tutorial-3";
    std::string fourthId = "priest-tutorial-4";
};

struct TutorialControllers {
    Platform::SceneObject* root = nullptr;    // the widgets, among the screen's views
    Platform::SceneObject* objects = nullptr; // the tutorial objects, under the screen's root
    UI::FingerHelper* finger = nullptr;
    UI::TutorialArrow* arrow = nullptr;
    UI::TutorialUIFade* fade = nullptr;
    UI::GameHint* hint = nullptr;
    UI::SwipeHint* swipeHint = nullptr;
    UI::DialogController* playerDialog = nullptr;
    UI::DialogController* fourthPlayerDialog = nullptr; // the fourth battle's own player box
    Platform::SceneObject* portrait = nullptr;
    Platform::SceneObject* tapHint = nullptr;
    PriestFirstTutorialController* first = nullptr;
    PriestSecondTutorialController* second = nullptr;
    PriestThirdTutorialController* third = nullptr;
    PriestFourthTutorialController* fourth = nullptr;
};

// Builds the widgets and the four controllers over the battle screen's views, each controller on a
// switched-off tutorial object stored under its id; the pause button is the battle's.
TutorialControllers BuildTutorialControllers(const TutorialControllersLayout& layout, const BattleScreen::Objects& screen,
                                             Platform::SceneObject* pauseButton, TutorialStorage* storage);

} // namespace Brevane::Tutorial
