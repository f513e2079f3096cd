/*
 * Builds the boss's skill-queue bar as a tree of scene objects and wires its parts by reference.
 * The root carries the controller and the component that holds it; under it the bar carries the
 * icon container, the next-skill slot and an inactive icon template. Small helpers make the
 * animator controllers for icons and bar out of states that only run alpha from one value to
 * another. The entity is attached last, because the connection system finds the controller through
 * the holder component and passes over a bar whose reference is empty.
 */
#include "ui/battle/boss_queue_ui_builder.h"

#include <memory>

#include "ai/boss_components.h"
#include "platform/animation.h"
#include "platform/art/art_library.h"
#include "platform/widgets.h"
#include "ui/battle/panel_building.h"

namespace Brevane {

using Platform::SceneObject;
using Platform::Art::ArtLibrary;

using namespace PanelBuilding;

namespace {

using Controller = Platform::AnimatorController;

// The controllers below leave `from` empty, so their trigger transitions name no source state.
Controller::Transition OnTrigger(std::string to, std::string trigger, std::string from = {}) {
    Controller::Transition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions.push_back({Controller::Condition::Kind::Trigger, std::move(trigger)});
    return t;
}

// Adds no condition, only the exit-time flag, so the state is left without a trigger being fired.
Controller::Transition AtEnd(std::string from, std::string to) {
    Controller::Transition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.hasExitTime = true;
    return t;
}

// Alpha runs linearly over the clip. A duration of 0 puts both curve keys at time 0, which is why
// the resting states pass the same alpha twice.
Controller::State StateOf(std::string name, float duration, float alphaFrom, float alphaTo) {
    Controller::State s;
    s.name = std::move(name);
    // Read from s.name, because the argument has already been moved from.
    s.clip.name = s.name;
    s.clip.duration = duration;
    s.clip.tracks.push_back(
        {"", Platform::PropertyTrack::Property::Alpha, Platform::AnimationCurve::Linear(0, alphaFrom, duration, alphaTo)});
    return s;
}

// An icon fades out when its skill is used and reports the fade's end.
std::shared_ptr<const Controller> IconAnimations(float disappear) {
    auto c = std::make_shared<Controller>();
    Controller::State shown = StateOf("Shown", 0.0f, 1.0f, 1.0f);
    Controller::State gone = StateOf("Disappear", disappear, 1.0f, 0.0f);
    // Placed at the very end of the clip: with the default 0.25 seconds it fires at 0.25, when
    // alpha reaches 0. It has to be added before the state is copied into the list below.
    gone.clip.events.push_back({disappear, "EndDisappearAnim"});
    c->states = {shown, gone, StateOf("Appear", disappear, 0.0f, 1.0f)};
    c->defaultState = "Shown";
    c->transitions = {OnTrigger("Disappear", "Disappear"), OnTrigger("Appear", "Appear"), AtEnd("Appear", "Shown"),
                      AtEnd("Disappear", "Shown")}; // ready for its next use from the pool
    return c;
}

// The bar flashes when a new skill comes into the next slot and when one reaches the end.
std::shared_ptr<const Controller> BarAnimations(float pulse) {
    auto c = std::make_shared<Controller>();
    // Both flashes end at alpha 1, the Idle value, so the return to Idle makes no jump. With a
    // pulse of 0.2 seconds, NewStatic stands at 0.8 and ReachEnd at 0.9 after 0.1 seconds.
    c->states = {StateOf("Idle", 0.0f, 1.0f, 1.0f), StateOf("NewStatic", pulse, 0.6f, 1.0f),
                 StateOf("ReachEnd", pulse, 0.8f, 1.0f)};
    c->defaultState = "Idle";
    c->transitions = {OnTrigger("NewStatic", "NewStatic"), OnTrigger("ReachEnd", "ReachEnd"),
                      AtEnd("NewStatic", "Idle"), AtEnd("ReachEnd", "Idle")};
    return c;
}

} // namespace

BossQueueBar BuildBossQueueBar(SceneObject* parent, const BossQueueBarLayout& layout) {
    BossQueueBar out;
    out.root = Place("BossQueue", parent, layout.position, layout.size);
    auto* holder = out.root->AddBehaviour<BossQueueUIControllerComponent>();
    out.controller = out.root->AddBehaviour<BossQueueUIController>();
    auto images = std::make_shared<ScriptableObjects::ScriptableImageMap>();
    for (const std::string& id : layout.skillSprites) images->collection.push_back({id, ArtLibrary::GetSprite(id)});
    images->fallback = ArtLibrary::GetSprite(layout.fallbackSprite);
    // Init hands this pointer and the bar reference to its routine by value, so both must be set
    // before Init runs; a later change reaches only a routine started after it.
    out.controller->skillsImages = images;

    SceneObject* barObject = Place("Bar", out.root, {0, 0}, layout.size);
    AddImage(barObject, layout.barSprite);
    out.bar = barObject->AddBehaviour<BossQueueUI>();
    auto* barAnimator = barObject->AddBehaviour<Platform::Animator>();
    barAnimator->controller = BarAnimations(layout.pulseDuration);
    out.bar->animator = barAnimator;
    out.bar->barSecondsLength = layout.barSecondsLength;
    // One icon width narrower than the bar: 520 - 44 = 476 with the default layout.
    out.bar->container = Place("Icons", barObject, {0, 0}, {layout.size.x - layout.iconSize.x, layout.size.y});

    SceneObject* next = Place("NextSkill", barObject, layout.nextSlotPosition, layout.nextSlotSize);
    AddImage(next, layout.nextSlotSprite);
    out.bar->emptySprite = ArtLibrary::GetSprite(layout.emptySprite);
    out.bar->staticSkill = AddImage(Place("Picture", next, {0, 0}, layout.iconSize), layout.emptySprite);

    SceneObject* tmpl = Place("IconTemplate", barObject, {0, 0}, layout.iconSize);
    auto* element = tmpl->AddBehaviour<BossQueueElementUI>();
    element->skillImage = AddImage(tmpl, layout.fallbackSprite);
    auto* iconAnimator = tmpl->AddBehaviour<Platform::Animator>();
    iconAnimator->controller = IconAnimations(layout.disappearDuration);
    element->animator = iconAnimator;
    // The template sits in the scene under the bar, so it is switched off to keep it from showing
    // as an icon itself.
    tmpl->SetActive(false);
    out.bar->elementTemplate = element;

    out.controller->bossQueueUI = out.bar;
    holder->BossQueueUIController = out.controller;
    out.entity = AttachEntity(out.root, "BossQueue", {holder});
    return out;
}

} // namespace Brevane
