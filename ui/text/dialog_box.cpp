/*
 * Builds a speech box as a small object tree and wires its behaviours together. The root carries
 * the typing text, the animator and the controller; the picture and its text sit below it. The
 * show clip ends with the event that lets the controller start typing.
 */
#include "ui/text/dialog_box.h"

#include <memory>

#include "platform/animation.h"
#include "ui/battle/panel_building.h"

namespace Brevane::UI {
namespace {

using Platform::AnimatorController;
using Platform::PropertyTrack;

std::shared_ptr<AnimatorController> BoxAnimations(const DialogBoxLayout& layout) {
    const float d = layout.showDuration;
    auto c = PanelBuilding::FadeShowHide(DialogController::SHOW, DialogController::HIDE, d, {"Box", "Box/Text"});
    const float low = -layout.rise;
    // The indexes rely on FadeShowHide putting the hide state first and the show state second.
    AnimatorController::State& hide = c->states[0];
    AnimatorController::State& show = c->states[1];
    // With a rise of 24 the box sinks from 0 to -24 here, and the show clip runs the same way
    // back.
    hide.clip.tracks.push_back({"Box", PropertyTrack::Property::OffsetY, Platform::AnimationCurve::Linear(0, 0, d, low)});
    show.clip.tracks.push_back({"Box", PropertyTrack::Property::OffsetY, Platform::AnimationCurve::Linear(0, low, d, 0)});
    show.clip.events.push_back({d, DialogController::READY_TO_SHOW_TEXT});
    return c;
}

} // namespace

DialogController* BuildDialogBox(const char* name, Platform::SceneObject* parent, Platform::Vector2 position,
                                 const DialogBoxLayout& layout) {
    using PanelBuilding::Fill;
    using PanelBuilding::Place;
    Platform::SceneObject* o = Place(name, parent, position, layout.size);
    // The names "Box" and "Text" must match the paths "Box" and "Box/Text" that the animation
    // tracks use.
    Platform::SceneObject* box = Fill("Box", o);
    PanelBuilding::AddImage(box, layout.sprite);
    Platform::SceneObject* textObject = Fill("Text", box);
    // Padding is taken off both sides of each axis, so 28 gives -56.
    textObject->Rect().sizeDelta = {-2 * layout.padding, -2 * layout.padding};
    Platform::Text* text =
        PanelBuilding::AddText(textObject, layout.fontSize, layout.textColor, Platform::Text::Alignment::Center);
    text->wordWrapping = true;
    auto* typing = o->AddBehaviour<AnimatedText>();
    typing->text = text;
    typing->timePerSymbol = layout.timePerSymbol;
    auto* animator = o->AddBehaviour<Platform::Animator>();
    animator->controller = BoxAnimations(layout);
    animator->useUnscaledTime = true; // speech goes on in a paused battle
    auto* dialog = o->AddBehaviour<DialogController>();
    dialog->animatedText = typing;
    dialog->animator = animator;
    return dialog;
}

} // namespace Brevane::UI
