/*
 * Builds the tutorial's pointing widgets from one layout: finger, arrow, spotlight fade, game hint
 * and swipe hint. Each builder creates a small tree of scene objects, gives its root a canvas with
 * its own place in the drawing order, and hands the parts to the widget's behaviour. Movement
 * comes from animator controllers put together in code, whose tracks find objects by name path, so
 * object names and paths must be changed together. The finger's clips are shared by the finger
 * widget and the game hint, and the swipe hint contains a whole finger widget.
 */
#include "tutorial/widgets/hint_widgets_builder.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "platform/animation.h"
#include "platform/art/art_library.h"
#include "platform/widgets.h"
#include "ui/battle/panel_building.h"
#include "ui/screens/canvas_enum_orderer.h"
#include "ui/screens/canvas_order.h"

namespace Brevane::UI {

using Platform::AnimationCurve;
using Platform::AnimatorController;
using Platform::PropertyTrack;
using Platform::SceneObject;
using Platform::Vector2;
using PanelBuilding::Place;
using Condition = AnimatorController::Condition;
using Property = PropertyTrack::Property;

namespace {

// One straight ramp from the start of the clip to its end, as used for the arrow's fades.
PropertyTrack Track(const std::string& path, Property property, float from, float to, float duration) {
    return {path, property, AnimationCurve::Linear(0, from, duration, to)};
}
// Keeps a property at one value. Clips use it to put back what an earlier clip may have left
// behind: a swipe ends with the tip moved and at alpha 0, so the tap clip holds offset and alpha
// to be seen in the right place.
PropertyTrack Hold(const std::string& path, Property property, float value) {
    return {path, property, AnimationCurve::Constant(0, 1, value)};
}

Platform::Animator* AddAnimator(SceneObject* o, std::shared_ptr<AnimatorController> controller) {
    auto* animator = o->AddBehaviour<Platform::Animator>();
    animator->controller = std::move(controller);
    animator->useUnscaledTime = true; // the scripts point while game time stands still
    return animator;
}

// Both the finger's canvas and the correction in BuildSwipeHint use this value, so they cancel out
// exactly, also when the orderer has no entry and 0 is used.
int FingerOrder() { return CanvasEnumOrderer::OrderOf(CanvasOrder::FINGER_HELP).value_or(0); }

void OwnCanvas(SceneObject* o, int sortingOrder, CanvasOrder order) {
    auto* canvas = o->AddBehaviour<Platform::Canvas>();
    canvas->overrideSorting = true;
    // The caller's base is added to the enum's value, so widgets built with the same base keep the
    // enum's order among themselves.
    canvas->sortingOrder = sortingOrder + static_cast<int>(order);
}

Vector2 SegmentDirection(const HintWidgetsLayout& layout, int32_t segment) {
    // A count of zero or less is taken as one segment, which avoids a division by zero.
    const int32_t count = layout.segmentsCount > 0 ? layout.segmentsCount : 1;
    const float degrees = layout.angleOffset + 360.0f / static_cast<float>(count) * static_cast<float>(segment);
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    // Sine gives x and cosine gives y, so 0 degrees points along positive y and growing angles
    // turn towards positive x. With 6 segments and no offset, segment 1 lies at 60 degrees, which
    // gives about (0.87, 0.5). The result has length 1, so callers scale it by the travel
    // distance.
    return {std::sin(radians), std::cos(radians)};
}

// The finger appears at the start, slides to the end and fades there, over and over.
AnimatorController::State SwipeState(const HintWidgetsLayout& layout, const std::string& name, Vector2 travel) {
    // All keys are fractions of the duration, so changing it stretches the whole gesture. With 2
    // seconds the tip fades in until 0.3, slides from 0.3 to 1.5, stays fully visible until 1.6
    // and is gone at 2. The slide ends before the fade begins, so the end point can be seen.
    const float d = layout.fingerSwipeDuration;
    const Vector2 from = layout.fingerTipOffset;
    const Vector2 to = from + travel;
    return Platform::ClipState(name, d,
                     {{"Tip", Property::OffsetX, AnimationCurve({{0, from.x}, {0.15f * d, from.x}, {0.75f * d, to.x}, {d, to.x}})},
                      {"Tip", Property::OffsetY, AnimationCurve({{0, from.y}, {0.15f * d, from.y}, {0.75f * d, to.y}, {d, to.y}})},
                      {"Tip", Property::Alpha, AnimationCurve({{0, 0}, {0.15f * d, 1}, {0.8f * d, 1}, {d, 0}})}},
                     true);
}

// A spotlight's dim band on one side of the shape's rectangle, reaching past the screen's edge.
void DimBand(const HintWidgetsLayout& layout, const char* name, SceneObject* spot, Vector2 anchorMin, Vector2 anchorMax,
             Vector2 pivot, Vector2 size) {
    // The band hangs on the spot itself, so it follows when the spot is moved or resized. Anchors
    // choose the edge, and the pivot lies on the band's side facing the spot, so the band grows
    // outwards and leaves the shape uncovered.
    SceneObject* band = SceneObject::Create(name, spot);
    band->Rect().anchorMin = anchorMin;
    band->Rect().anchorMax = anchorMax;
    band->Rect().pivot = pivot;
    band->Rect().anchoredPosition = {0, 0};
    band->Rect().sizeDelta = size;
    PanelBuilding::AddImage(band, layout.fadeDimSprite);
}

} // namespace

// Gives the vector from the finger's resting place to the end of its swipe. The plain swipe has a
// direction of its own in the layout; the others take the direction of their circle segment, the
// first entry of that name winning. A name that is not listed gives no travel.
Vector2 FingerSwipeTravel(const HintWidgetsLayout& layout, const std::string& trigger) {
    if (trigger == FingerHelper::SWIPE) return layout.plainSwipe * layout.fingerTravel;
    for (const auto& [name, segment] : layout.swipeSegments)
        if (name == trigger) return SegmentDirection(layout, segment) * layout.fingerTravel;
    return {0, 0};
}

std::shared_ptr<AnimatorController> FingerClips(const HintWidgetsLayout& layout) {
    auto c = std::make_shared<AnimatorController>();
    const Vector2 rest = layout.fingerTipOffset;
    // The default state only sets the resting offset, and the finger stays in it until a trigger
    // arrives.
    c->states.push_back(Platform::ClipState("Idle", 0.01f,
                                  {Hold("Tip", Property::OffsetX, rest.x), Hold("Tip", Property::OffsetY, rest.y)}, false));
    const float t = layout.fingerTapDuration;
    // The tip changes to the tap scale, returns to 1 by half time and rests for the other half.
    // With a duration of 1 second the press is strongest at 0.3 and over at 0.5, so repeated taps
    // stay distinct.
    const AnimationCurve press({{0, 1}, {0.3f * t, layout.fingerTapScale}, {0.5f * t, 1}, {t, 1}});
    c->states.push_back(Platform::ClipState(FingerHelper::TAP, t,
                                  {Hold("Tip", Property::OffsetX, rest.x), Hold("Tip", Property::OffsetY, rest.y),
                                   Hold("Tip", Property::Alpha, 1), {"Tip", Property::ScaleX, press},
                                   {"Tip", Property::ScaleY, press}},
                                  true));
    c->states.push_back(SwipeState(layout, FingerHelper::SWIPE, FingerSwipeTravel(layout, FingerHelper::SWIPE)));
    for (const auto& [name, segment] : layout.swipeSegments)
        c->states.push_back(SwipeState(layout, name, FingerSwipeTravel(layout, name)));
    // Each gesture is started by a trigger spelled like its state. Idle gets none, as it is only
    // the starting state. A swipe missing from the layout's segments therefore has neither a state
    // nor a transition.
    for (const auto& state : c->states)
        if (state.name != "Idle") c->transitions.push_back({"", state.name, {{Condition::Kind::Trigger, state.name}}});
    c->defaultState = "Idle";
    return c;
}

FingerHelper* BuildFingerHelper(const HintWidgetsLayout& layout, int sortingOrder, SceneObject* parent) {
    SceneObject* root = Place("FingerHelper", parent, {0, 0}, {0, 0});
    // The finger points at hexes the scripts raise over the spotlight (their canvas takes the
    // orderer's CIRCLE_HINT_HEX order), so it takes the orderer's order too, to stay above them.
    auto* canvas = root->AddBehaviour<Platform::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = sortingOrder + FingerOrder();
    auto* finger = root->AddBehaviour<FingerHelper>();
    // Moving and hiding act on different objects: Point carries the position, and Finger below it
    // is switched on and off. That is how a hidden finger can be placed before it is shown.
    SceneObject* point = Place("Point", root, {0, 0}, {0, 0});
    SceneObject* shown = Place("Finger", point, {0, 0}, {0, 0});
    PanelBuilding::AddImage(Place("Tip", shown, layout.fingerTipOffset, layout.fingerSize), layout.fingerSprite);
    finger->objectToMove = point;
    finger->objectToToggle = shown;
    // The animator sits on Finger because the clips address their target as Tip, which is its
    // direct child.
    finger->animator = AddAnimator(shown, FingerClips(layout));
    shown->SetActive(false);
    return finger;
}

TutorialArrow* BuildTutorialArrow(const HintWidgetsLayout& layout, int sortingOrder, SceneObject* parent) {
    SceneObject* root = Place("TutorialArrow", parent, {0, 0}, {0, 0});
    OwnCanvas(root, sortingOrder, CanvasOrder::TUTORIAL_ARROW);
    auto* arrow = root->AddBehaviour<TutorialArrow>();
    // Position and scale have separate objects, and the image hangs below both with its offset. A
    // scale on Scalable therefore acts on the offset too: at a distance of 100, a y scale of -1
    // would bring the arrow from -100 to 100.
    SceneObject* movable = Place("Movable", root, {0, 0}, {0, 0});
    SceneObject* scalable = Place("Scalable", movable, {0, 0}, {0, 0});
    PanelBuilding::AddImage(Place("Arrow", scalable, {0, -layout.arrowDistance}, layout.arrowSize), layout.arrowSprite);
    arrow->movablePart = movable;
    arrow->scalable = scalable;

    // Hidden: faded out. Shown: faded in, then bobbing towards what it points at until the flag drops.
    const std::string path = "Movable/Scalable/Arrow";
    const float d = layout.arrowShowDuration, b = layout.arrowBobDuration;
    // With a distance of 100 and a bob of 20, the arrow swings between -100 and -120 and is back
    // at -100 when the clip repeats, so the loop has no jump.
    const float near = -layout.arrowDistance, far = -layout.arrowDistance - layout.arrowBob;
    auto c = std::make_shared<AnimatorController>();
    c->states = {Platform::ClipState("Hidden", d, {Track(path, Property::Alpha, 1, 0, d)}, false),
                 Platform::ClipState("Appear", d, {Track(path, Property::Alpha, 0, 1, d), Hold(path, Property::OffsetY, near)}, false),
                 Platform::ClipState("Pointing", b,
                           {Hold(path, Property::Alpha, 1),
                            {path, Property::OffsetY, AnimationCurve({{0, near}, {0.5f * b, far}, {b, near}})}},
                           true)};
    c->defaultState = "Hidden";
    AnimatorController::Transition appear{"Hidden", "Appear", {{Condition::Kind::IfTrue, TutorialArrow::SHOW}}};
    AnimatorController::Transition point{"Appear", "Pointing", {}};
    // This transition has no condition, so the exit time is what makes it wait until the fade-in
    // has played.
    point.hasExitTime = true;
    c->transitions = {appear, point,
                      {"Appear", "Hidden", {{Condition::Kind::IfFalse, TutorialArrow::SHOW}}},
                      {"Pointing", "Hidden", {{Condition::Kind::IfFalse, TutorialArrow::SHOW}}}};
    // The animator goes on the root, from where the path Movable/Scalable/Arrow starts.
    arrow->animator = AddAnimator(root, std::move(c));
    return arrow;
}

TutorialUIFade* BuildTutorialUIFade(const HintWidgetsLayout& layout, int sortingOrder, SceneObject* parent) {
    SceneObject* root = Place("TutorialFade", parent, {0, 0}, layout.referenceResolution);
    OwnCanvas(root, sortingOrder, CanvasOrder::TUTORIAL_FADE);
    auto* fade = root->AddBehaviour<TutorialUIFade>();
    SceneObject* spot = Place("Spot", root, {0, 0}, layout.fadeShapeSize);
    fade->shapeRect = spot;
    fade->shape = PanelBuilding::AddImage(spot, layout.fadeCircleSprite);
    const float reach = layout.fadeDimReach;
    // Top and bottom are wider than the spot by the reach on both sides and so cover the corners;
    // left and right are only as high as the spot. Around a spot of 200 by 100 with a reach of
    // 1000, the top band is 2200 by 1000 and the left one 1000 by 100, and they meet without
    // overlapping, which would show as a darker patch.
    DimBand(layout, "DimTop", spot, {0, 1}, {1, 1}, {0.5f, 0}, {2 * reach, reach});
    DimBand(layout, "DimBottom", spot, {0, 0}, {1, 0}, {0.5f, 1}, {2 * reach, reach});
    DimBand(layout, "DimLeft", spot, {0, 0}, {0, 1}, {1, 0.5f}, {reach, 0});
    DimBand(layout, "DimRight", spot, {1, 0}, {1, 1}, {0, 0.5f}, {reach, 0});

    // Lets the fade find a sprite by shape type. The fallback is the same sprite as the one for
    // NONE.
    auto map = std::make_shared<ScriptableObjects::TutorialFadeUIShapeImageMap>();
    map->collection = {{TutorialUIFadeShapeType::CIRCLE, Platform::Art::ArtLibrary::GetSprite(layout.fadeCircleSprite)},
                       {TutorialUIFadeShapeType::SQUARE, Platform::Art::ArtLibrary::GetSprite(layout.fadeSquareSprite)},
                       {TutorialUIFadeShapeType::NONE, Platform::Art::ArtLibrary::GetSprite(layout.fadeNoneSprite)}};
    map->fallback = Platform::Art::ArtLibrary::GetSprite(layout.fadeNoneSprite);
    fade->shapeMap = std::move(map);
    // The spot and its four bands are listed one by one so that they fade together. The paths
    // start at the root and must match the names given above.
    fade->animator = AddAnimator(root, PanelBuilding::FadeShowHide(TutorialUIFade::SHOW.c_str(), TutorialUIFade::HIDE.c_str(),
                                                                    layout.fadeDuration,
                                                                    {"Spot", "Spot/DimTop", "Spot/DimBottom", "Spot/DimLeft",
                                                                     "Spot/DimRight"}));
    return fade;
}

GameHint* BuildGameHint(const HintWidgetsLayout& layout, int sortingOrder, SceneObject* parent) {
    SceneObject* root = Place("GameHint", parent, {0, 0}, layout.hintPanelSize);
    root->SetActive(false); // the panel wires its buttons when it first shows, once they are set
    OwnCanvas(root, sortingOrder, CanvasOrder::GAME_HINT);
    root->AddBehaviour<Platform::GraphicRaycaster>();
    auto* hint = root->AddBehaviour<GameHint>();
    PanelBuilding::AddImage(root, layout.hintPanelSprite)->raycastTarget = true;
    SceneObject* page = Place("Page", root, {0, 0}, layout.hintPanelSize);
    PanelBuilding::AddLabel("Title", page, layout.hintTitlePosition, layout.hintTitleSize, layout.hintTitleFontSize,
                            layout.hintTitleKey);
    PanelBuilding::AddLabel("Text", page, layout.hintTextPosition, layout.hintTextSize, layout.hintTextFontSize,
                            layout.hintTextKey);
    SceneObject* hex = Place("Hex", page, layout.hintHexPosition, layout.hintHexSize);
    PanelBuilding::AddImage(hex, layout.hintHexSprite);
    SceneObject* fingerObject = Place("Finger", hex, {0, 0}, {0, 0});
    // The image must be called Tip here as well, since this finger plays the same clips as the
    // finger widget.
    PanelBuilding::AddImage(Place("Tip", fingerObject, layout.fingerTipOffset, layout.fingerSize), layout.fingerSprite);
    hint->fingerAnimator = AddAnimator(fingerObject, FingerClips(layout));
    auto* reseter = root->AddBehaviour<ScrollReseter>();
    reseter->listTransform = page;
    hint->scrollReseter = reseter;
    auto* close = PanelBuilding::AddButton("Close", root, layout.closeButtonPosition, layout.closeButtonSize,
                                           layout.closeButtonSprite);
    PanelBuilding::AddLabel("Label", &close->Owner(), {0, 0}, layout.closeButtonSize, layout.closeFontSize,
                            layout.hintCloseKey);
    // Set while the panel is still off. OnEnable goes through this list only on the first showing,
    // so a button added after that would get no listener.
    hint->closeButtons = {close};
    return hint;
}

SwipeHint* BuildSwipeHint(const HintWidgetsLayout& layout, int sortingOrder, SceneObject* parent) {
    // The hint's own object is the one it toggles: every showing locks its buttons anew.
    SceneObject* root = Place("SwipeHint", parent, {0, 0}, layout.swipePanelSize);
    root->SetActive(false); // the hint wires its buttons when it first shows, once they are set
    OwnCanvas(root, sortingOrder, CanvasOrder::SWIPE_HINT);
    root->AddBehaviour<Platform::GraphicRaycaster>();
    auto* hint = root->AddBehaviour<SwipeHint>();
    hint->objectToToggle = root;
    PanelBuilding::AddImage(root, layout.swipePanelSprite)->raycastTarget = true;
    PanelBuilding::AddLabel("Text", root, layout.swipeTextPosition, layout.swipeTextSize, layout.hintTextFontSize,
                            layout.swipeTextKey);
    SceneObject* hex = Place("Hex", root, layout.swipeHexPosition, layout.hintHexSize);
    PanelBuilding::AddImage(hex, layout.hintHexSprite);
    // BuildFingerHelper adds the finger's order to what it is given, so that order is taken off
    // first and the hint's order put in its place. With a base of 100, a finger order of 30 and a
    // hint order of 20, it receives 90 and ends at 120, the same as the hint's own canvas.
    hint->finger = BuildFingerHelper(layout, sortingOrder - FingerOrder() +
                                                 static_cast<int>(CanvasOrder::SWIPE_HINT),
                                     hex);
    auto* close = PanelBuilding::AddButton("Close", root, layout.swipeClosePosition, layout.closeButtonSize,
                                           layout.closeButtonSprite);
    PanelBuilding::AddLabel("Label", &close->Owner(), {0, 0}, layout.closeButtonSize, layout.closeFontSize,
                            layout.swipeCloseKey);
    hint->closeButtons = {close};
    return hint;
}

} // namespace Brevane::UI
