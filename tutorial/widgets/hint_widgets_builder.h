#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/math.h"
#include "platform/scene_object.h"
#include "tutorial/widgets/finger_helper.h"
#include "tutorial/widgets/game_hint.h"
#include "tutorial/widgets/swipe_hint.h"
#include "tutorial/widgets/tutorial_arrow.h"
#include "tutorial/widgets/tutorial_ui_fade.h"

namespace Brevane::UI {

// Every value of the tutorial's pointing widgets: sizes in reference pixels, pictures as sprite
// catalogue ids, durations in seconds of real time (the scripts point while the game stands still).
struct HintWidgetsLayout {
    Platform::Vector2 referenceResolution{1080, 1920};

    // The finger: its tip rests on the given point and each swipe runs from there along the skill
    // circle's segment of that direction (six segments, the first straight up, the others clockwise).
    std::string fingerSprite = "tutorial-finger";
    Platform::Vector2 fingerSize{96, 132};
    Platform::Vector2 fingerTipOffset{18, -56}; // from the tip to the picture's middle
    float fingerTravel = 170.0f;
    float fingerSwipeDuration = 1.1f;
    float fingerTapDuration = 0.8f;
    float fingerTapScale = 0.8f;
    int32_t segmentsCount = 6;
    float angleOffset = 0.0f;
    // The trigger of each direction and the segment it runs along; the plain swipe runs to the right.
    std::vector<std::pair<std::string, int32_t>> swipeSegments{
        {FingerHelper::SWIPE_UP, 0},        {FingerHelper::SWIPE_UP_RIGHT, 1}, {FingerHelper::SWIPE_DOWN_RIGHT, 2},
        {FingerHelper::SWIPE_DOWN, 3},      {FingerHelper::SWIPE_DOWN_LEFT, 4}, {FingerHelper::SWIPE_UP_LEFT, 5}};
    Platform::Vector2 plainSwipe{1, 0};

    // The arrow: it stands off the rectangle it is set to and bobs towards it.
    std::string arrowSprite = "tutorial-arrow";
    Platform::Vector2 arrowSize{96, 120};
    float arrowDistance = 110.0f;
    float arrowBob = 24.0f;
    float arrowBobDuration = 0.7f;
    float arrowShowDuration = 0.2f;

    // The spotlight: the shape's picture over its rectangle and the dim bands round it.
    std::string fadeCircleSprite = "tutorial-fade-circle";
    std::string fadeSquareSprite = "tutorial-fade-square";
    std::string fadeNoneSprite = "tutorial-fade-none";
    std::string fadeDimSprite = "tutorial-fade-dim";
    Platform::Vector2 fadeShapeSize{300, 300};
    float fadeDimReach = 4000.0f; // past the farthest screen edge from any spotlight
    float fadeDuration = 0.3f;

    // The hint panel of the first battle.
    std::string hintPanelSprite = "tutorial-hint-panel";
    Platform::Vector2 hintPanelSize{900, 1100};
    Platform::Vector2 hintTitlePosition{0, 460};
    Platform::Vector2 hintTitleSize{800, 90};
    float hintTitleFontSize = 56.0f;
    Platform::Vector2 hintTextPosition{0, 260};
    Platform::Vector2 hintTextSize{800, 260};
    float hintTextFontSize = 36.0f;
    Platform::Vector2 hintHexPosition{0, -120};
    std::string hintHexSprite = "hex";
    Platform::Vector2 hintHexSize{290, 252};
    Platform::Vector2 closeButtonPosition{0, -440};
    Platform::Vector2 closeButtonSize{420, 120};
    std::string closeButtonSprite = "button";
    float closeFontSize = 44.0f;
    std::string hintTitleKey = "tutorial.priest-1.hint.title";
    std::string hintTextKey = "tutorial.priest-1.hint.text";
    std::string hintCloseKey = "tutorial.priest-1.hint.close";

    // The swipe hint of the later battles.
    std::string swipePanelSprite = "tutorial-swipe-panel";
    Platform::Vector2 swipePanelSize{900, 900};
    Platform::Vector2 swipeTextPosition{0, 300};
    Platform::Vector2 swipeTextSize{800, 200};
    Platform::Vector2 swipeHexPosition{0, -40};
    Platform::Vector2 swipeClosePosition{0, -340};
    std::string swipeTextKey = "tutorial.swipe-hint.text";
    std::string swipeCloseKey = "tutorial.swipe-hint.close";
};

// Each builds its widget under the parent, over the battle screen at the given base sorting order,
// hidden until a script shows it.
FingerHelper* BuildFingerHelper(const HintWidgetsLayout& layout, int sortingOrder, Platform::SceneObject* parent);
TutorialArrow* BuildTutorialArrow(const HintWidgetsLayout& layout, int sortingOrder, Platform::SceneObject* parent);
TutorialUIFade* BuildTutorialUIFade(const HintWidgetsLayout& layout, int sortingOrder, Platform::SceneObject* parent);
GameHint* BuildGameHint(const HintWidgetsLayout& layout, int sortingOrder, Platform::SceneObject* parent);
SwipeHint* BuildSwipeHint(const HintWidgetsLayout& layout, int sortingOrder, Platform::SceneObject* parent);

// The finger's clips: one on each trigger, moving the "Tip" child.
std::shared_ptr<Platform::AnimatorController> FingerClips(const HintWidgetsLayout& layout);
// Where the swipe of a trigger ends, from where it starts; a trigger that is no swipe does not move.
Platform::Vector2 FingerSwipeTravel(const HintWidgetsLayout& layout, const std::string& trigger);

} // namespace Brevane::UI
