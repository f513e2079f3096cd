#include "ui/text/dialog_box.h"

#include <memory>

#include "platform/animation.h"
#include "ui/battle/panel_building.h"

namespace Brevane::UI {
namespace {

using Platform::AnimatorController;
using Platform::PropertyTrack;

std::shared_ptr<AnimatorController> BoxAnimations(const DialogBoxLayout& layout) {
    auto c = std::make_shared<AnimatorController>();
    const float d = layout.showDuration;
    for (const bool shown : {false, true}) {
        AnimatorController::State s;
        s.name = shown ? DialogController::SHOW : DialogController::HIDE;
        s.clip.name = s.name;
        s.clip.duration = d;
        const float from = shown ? 0.0f : 1.0f;
        for (const char* path : {"Box", "Box/Text"})
            s.clip.tracks.push_back(
                {path, PropertyTrack::Property::Alpha, Platform::AnimationCurve::Linear(0, from, d, 1 - from)});
        const float low = -layout.rise;
        s.clip.tracks.push_back({"Box", PropertyTrack::Property::OffsetY,
                                 shown ? Platform::AnimationCurve::Linear(0, low, d, 0)
                                       : Platform::AnimationCurve::Linear(0, 0, d, low)});
        if (shown) s.clip.events.push_back({d, DialogController::READY_TO_SHOW_TEXT});
        c->states.push_back(std::move(s));
    }
    c->defaultState = DialogController::HIDE;
    using Condition = AnimatorController::Condition;
    c->transitions.push_back({"", DialogController::SHOW, {{Condition::Kind::Trigger, DialogController::SHOW}}});
    c->transitions.push_back({"", DialogController::HIDE, {{Condition::Kind::Trigger, DialogController::HIDE}}});
    return c;
}

} // namespace

DialogController* BuildDialogBox(const char* name, Platform::SceneObject* parent, Platform::Vector2 position,
                                 const DialogBoxLayout& layout) {
    using PanelBuilding::Fill;
    using PanelBuilding::Place;
    Platform::SceneObject* o = Place(name, parent, position, layout.size);
    Platform::SceneObject* box = Fill("Box", o);
    PanelBuilding::AddImage(box, layout.sprite);
    Platform::SceneObject* textObject = Fill("Text", box);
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
