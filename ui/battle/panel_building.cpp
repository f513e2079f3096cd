/*
 * Builds interface objects and animator controllers in code. Place and Fill create bare children,
 * the Add functions put behaviours on an object, and AddPointerShade and AddLabel do both.
 * Pictures and texts start with the pointer switched off, so whatever should catch it has to
 * switch it on afterwards. The controller builders return a new object on each call, so a caller
 * can extend its own without changing another's.
 */
#include "ui/battle/panel_building.h"

#include "platform/art/art_library.h"

namespace Brevane::PanelBuilding {

using Platform::SceneObject;

SceneObject* Place(const char* name, SceneObject* parent, Platform::Vector2 position, Platform::Vector2 size) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->Rect().anchoredPosition = position;
    o->Rect().sizeDelta = size;
    return o;
}

SceneObject* Fill(const char* name, SceneObject* parent) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->Rect().anchorMin = {0, 0};
    o->Rect().anchorMax = {1, 1};
    // With the anchors at opposite corners, this size is added to the parent's, so zero gives an
    // exact cover: a parent 400 wide gives a child 400 wide, and the child follows later resizing.
    o->Rect().sizeDelta = {0, 0};
    return o;
}

Platform::Image* AddPointerShade(SceneObject* panel) {
    // Some thirty reference screens each way: wider than any window the menus' canvas can fit.
    SceneObject* o = Place("PointerShade", panel, {0, 0}, {32000, 32000});
    // The first sibling is drawn beneath the others, so the panel's own controls stay above the
    // shade and still receive their taps.
    o->SetSiblingIndex(0);
    Platform::Image* image = AddImage(o, "white");
    image->color = {0, 0, 0, 0};
    // AddImage switches this off, so it has to be set after that call; the zero alpha above only
    // makes the picture invisible.
    image->raycastTarget = true;
    return image;
}

Platform::Image* AddImage(SceneObject* o, const std::string& sprite) {
    auto* image = o->AddBehaviour<Platform::Image>();
    image->sprite = Platform::Art::ArtLibrary::GetSprite(sprite);
    image->raycastTarget = false;
    return image;
}

Platform::Text* AddText(SceneObject* o, float fontSize, Platform::Color color, Platform::Text::Alignment alignment) {
    auto* text = o->AddBehaviour<Platform::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = alignment;
    text->wordWrapping = false;
    text->raycastTarget = false;
    return text;
}

OstrumEcs::EntityBehaviour* AttachEntity(SceneObject* o, std::string name,
                                         std::vector<Platform::Ref<Platform::Behaviour>> components) {
    auto* entity = o->AddBehaviour<OstrumEcs::EntityBehaviour>();
    entity->entityName = std::move(name);
    entity->autoRegisterOnEnable = true;
    entity->componentsToAdd = std::move(components);
    // Copied from the field, because the components parameter was moved from on the line above.
    entity->componentsToInstantRemoving = entity->componentsToAdd;
    return entity;
}

std::shared_ptr<Platform::AnimatorController> FadeShowHide(const char* show, const char* hide, float duration,
                                                           std::initializer_list<const char*> paths) {
    using Platform::AnimatorController;
    auto c = std::make_shared<AnimatorController>();
    // Going through false before true is what puts hide at index 0 and show at index 1.
    for (const bool shown : {false, true}) {
        AnimatorController::State s;
        s.name = shown ? show : hide;
        s.clip.name = s.name;
        s.clip.duration = duration;
        // The curve ends at 1 - from, so show runs from 0 to 1 and hide from 1 to 0.
        const float from = shown ? 0.0f : 1.0f;
        for (const char* path : paths)
            s.clip.tracks.push_back({path, Platform::PropertyTrack::Property::Alpha,
                                     Platform::AnimationCurve::Linear(0, from, duration, 1 - from)});
        c->states.push_back(std::move(s));
    }
    c->defaultState = hide;
    using Condition = AnimatorController::Condition;
    // The empty source ties the transition to no particular state, so a show can also interrupt a
    // hide that is still running.
    c->transitions.push_back({"", show, {{Condition::Kind::Trigger, show}}});
    c->transitions.push_back({"", hide, {{Condition::Kind::Trigger, hide}}});
    return c;
}

MultiLanguage::TextState* AddLabel(const char* name, Platform::SceneObject* parent, Platform::Vector2 position,
                                   Platform::Vector2 size, float fontSize, const std::string& fixedKey,
                                   Platform::Text::Alignment alignment, bool wordWrapping) {
    Platform::SceneObject* o = Place(name, parent, position, size);
    Platform::Text* text = AddText(o, fontSize, Platform::Color::White(), alignment);
    // Set after AddText, which turns wrapping off.
    text->wordWrapping = wordWrapping;
    auto* state = o->AddBehaviour<MultiLanguage::TextState>();
    state->textMesh = text;
    if (!fixedKey.empty()) {
        state->translationKey = fixedKey;
        state->isAutofillableOnStart = true;
    }
    return state;
}

std::shared_ptr<Platform::AnimatorController> PlayOnTrigger(Platform::AnimatorController::State rest,
                                                            Platform::AnimatorController::State played) {
    using Controller = Platform::AnimatorController;
    auto c = std::make_shared<Controller>();
    c->defaultState = rest.name;
    Controller::Transition toPlayed;
    toPlayed.to = played.name;
    toPlayed.conditions.push_back({Controller::Condition::Kind::Trigger, played.name});
    Controller::Transition back;
    back.from = played.name;
    back.to = rest.name;
    // The way back has no condition and relies on the exit time alone, so no second trigger is
    // needed.
    back.hasExitTime = true;
    c->transitions = {toPlayed, back};
    // The states are moved last, because their names are still read above for the default state
    // and the transitions.
    c->states = {std::move(rest), std::move(played)};
    return c;
}

} // namespace Brevane::PanelBuilding
