/*
 * Builds the tooltip window's scene tree in code: a canvas root, a Screen node filling it, and a
 * Movable node holding the picture, title and description. The root also carries the content, the
 * animator and the controller, wired to these nodes by reference. At a show the controller
 * measures Screen and Movable, then moves Movable, so the window and its texts go along as one.
 * The clips address nodes by path, so renaming a node here means changing WindowAnimations too.
 */
#include <memory>

#include "platform/animation.h"
#include "ui/battle/panel_building.h"
#include "ui/text/tooltip_controller.h"

namespace Brevane::UI {
namespace {

using Platform::AnimatorController;
using Platform::PropertyTrack;

// "Show" fades the window in and lifts it a little into place; "Hide" fades it out. Both end by
// letting the window take its next text.
std::shared_ptr<AnimatorController> WindowAnimations(float duration) {
    auto c = PanelBuilding::FadeShowHide(TooltipController::SHOW, TooltipController::HIDE, duration,
                                         {"Movable/Window", "Movable/Window/Title", "Movable/Window/Description"});
    // Starts 16 units below its place and arrives when the duration ends. The track moves Window,
    // not Movable, whose position belongs to the controller.
    c->states[1].clip.tracks.push_back(
        {"Movable/Window", PropertyTrack::Property::OffsetY, Platform::AnimationCurve::Linear(0, -16, duration, 0)});
    // UpdateText clears the ready flag when the animator has a controller, and the next show waits
    // for this event to set it again; without the event that show would keep waiting.
    for (AnimatorController::State& s : c->states) s.clip.events.push_back({duration, TooltipController::READY_TO_RESIZE});
    return c;
}

MultiLanguage::TextState* AddTextState(Platform::SceneObject* o, float fontSize, const TooltipLayout& layout,
                                       Platform::Text::Alignment alignment) {
    Platform::Text* text = PanelBuilding::AddText(o, fontSize, layout.textColor, alignment);
    text->wordWrapping = true;
    auto* state = o->AddBehaviour<MultiLanguage::TextState>();
    state->textMesh = text;
    return state;
}

} // namespace

TooltipController* BuildTooltipWindow(const TooltipLayout& layout) {
    using PanelBuilding::Fill;
    using PanelBuilding::Place;
    Platform::SceneObject* root = Platform::SceneObject::Create("TooltipController");
    auto* canvas = root->AddBehaviour<Platform::Canvas>();
    canvas->sortingOrder = layout.sortingOrder;
    root->AddBehaviour<Platform::CanvasScaler>()->referenceResolution = layout.referenceResolution;
    // No raycaster: the window never takes the pointer from what lies below it.
    Platform::SceneObject* screen = Fill("Screen", root);
    Platform::SceneObject* movable = Place("Movable", root, {0, 0}, layout.windowSize);
    Platform::SceneObject* window = Fill("Window", movable);
    PanelBuilding::AddImage(window, layout.windowSprite);
    // With the default layout the inner width is 520 - 48 = 472, and the title's centre lies 130 -
    // 24 - 28 = 78 above the middle.
    const float inner = layout.windowSize.x - 2 * layout.padding;
    const float top = layout.windowSize.y / 2 - layout.padding - layout.titleHeight / 2;
    Platform::SceneObject* title = Place("Title", window, {0, top}, {inner, layout.titleHeight});
    // Three paddings: above the title, between the two texts and below the description. By default
    // that leaves 260 - 72 - 56 = 132, centred at -130 + 24 + 66 = -40.
    const float descriptionHeight = layout.windowSize.y - 3 * layout.padding - layout.titleHeight;
    Platform::SceneObject* description =
        Place("Description", window, {0, -layout.windowSize.y / 2 + layout.padding + descriptionHeight / 2},
              {inner, descriptionHeight});

    auto* content = root->AddBehaviour<TooltipUI>();
    content->titleText = AddTextState(title, layout.titleFontSize, layout, Platform::Text::Alignment::Center);
    content->descriptionText =
        AddTextState(description, layout.descriptionFontSize, layout, Platform::Text::Alignment::TopLeft);
    content->sizeRect = movable;

    auto* animator = root->AddBehaviour<Platform::Animator>();
    animator->controller = WindowAnimations(layout.showDuration);
    animator->useUnscaledTime = true; // a tooltip opens in a paused battle too
    auto* controller = root->AddBehaviour<TooltipController>();
    controller->ui = content;
    controller->distanceFromInput = layout.distanceFromInput;
    controller->distanceFromSide = layout.distanceFromSide;
    controller->distanceFromScreen = layout.distanceFromScreen;
    controller->movablePart = movable;
    controller->screenRect = screen;
    controller->animator = animator;
    controller->canvas = canvas;
    return controller;
}

} // namespace Brevane::UI
