/*
 * Plays the move between two islands: the pair is shown, a delayed trigger starts the animation,
 * and the animator's event puts the new island into the current image.
 */
#include "ui/screens/new_location_screen.h"

#include "ecs/ecs.h"
#include "platform/animation.h"
#include "presentation/screen_events.h"

namespace Brevane {

void NewLocationScreen::Start() { Wire(); }

void NewLocationScreen::Wire() {
    // Both Start and Show come here, and a second listener would send the screen change twice for
    // one tap.
    if (*wired_) return;
    *wired_ = true;
    if (auto* button = startButton.Get())
        button->onClick.AddListener(
            [] { OstrumEcs::Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::BOSS_SELECTION)); });
    // Reads newLocation_ when the event fires, so wiring may come before the first
    // PlayLocationChange.
    if (auto* eventor = animator.Get())
        eventor->AddHandler(READY_TO_CHANGE_LOCATION, [this] { SetIsland(currentIsland.Get(), *newLocation_); });
}

void NewLocationScreen::Show() {
    // Shown before its first frame, the screen wires itself here.
    Wire();
    if (auto* o = objectToToggle.Get()) o->SetActive(true);
}

void NewLocationScreen::Hide() {
    if (auto* o = objectToToggle.Get()) o->SetActive(false);
}

void NewLocationScreen::SetIsland(Platform::Image* image, Backgrounds kind) const {
    if (!image || !islandsMap) return;
    image->sprite = islandsMap->Get(kind);
    // Takes the size from the sprite, so it has to follow the assignment.
    image->SetNativeSize();
}

void NewLocationScreen::PlayLocationChange(Backgrounds oldLocation, Backgrounds newLocation) {
    *newLocation_ = newLocation;
    SetIsland(currentIsland.Get(), oldLocation);
    SetIsland(nextIsland.Get(), newLocation);
    // Not stopped by Hide: the screen's own object stays active, only its content is hidden.
    StartRoutine(ChangeLater());
}

Platform::Routine NewLocationScreen::ChangeLater() {
    // The animator is looked up after the wait, so one that is missing by then is skipped.
    co_await Platform::WaitGameSeconds{CHANGE_DELAY_SECONDS};
    if (auto* eventor = animator.Get())
        if (auto* a = eventor->Animator()) a->SetTrigger(CHANGE_LOCATION_RIGHT);
}

} // namespace Brevane
