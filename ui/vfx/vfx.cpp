/*
 * Runs the life of an effect view. StartTimers opens a use and sets the timer for its duration,
 * StartEnding lets the enders wind down, and RaiseEnd closes the use and tells OnEnd. With a
 * duration of 2 and an ending of 0.5, OnEnd comes 2.5 game seconds after the start. The routines
 * hold the view by reference, so one that outlives it does nothing.
 */
#include "ui/vfx/vfx.h"

#include "platform/routine.h"

namespace Brevane {

namespace {

Platform::Routine EndAfter(Platform::Ref<Vfx> vfx, float seconds) {
    co_await Platform::WaitGameSeconds{seconds};
    if (Vfx* v = vfx.Get()) v->StartEnding();
}

Platform::Routine RaiseAfter(Platform::Ref<Vfx> vfx, float seconds) {
    co_await Platform::WaitGameSeconds{seconds};
    if (Vfx* v = vfx.Get()) v->InvokeEnd();
}

} // namespace

void VfxParticleSystemEnder::StartEnding() {
    for (const auto& system : systemsToDisable)
        if (auto* s = system.Get(); s && s->IsPlaying()) {
            s->Stop();
            stopped_->push_back(system);
        }
}

void VfxParticleSystemEnder::StartAgain() {
    // Taking the list out means a second start does not replay systems this ending never stopped.
    const auto stopped = std::move(*stopped_);
    stopped_->clear();
    for (const auto& system : stopped)
        if (auto* s = system.Get(); s && !s->IsPlaying()) s->Play();
}

void Vfx::StartTimers() {
    // A timer left from an earlier use would end the new one early.
    StopAllRoutines();
    *ending_ = false;
    ++*use_;
    for (const auto& ender : vfxEnders)
        if (auto* e = ender.Get()) e->StartAgain();
    const float seconds = Duration();
    // No timer here: the view plays until StartEnding or InvokeEnd is called.
    if (seconds <= 0.0f) return;
    // A view that cannot keep time (its object is switched off) ends now rather than never.
    if (!StartRoutine(EndAfter(Platform::Ref<Vfx>(this), seconds))) StartEnding();
}

void Vfx::StartVfx(float) { StartTimers(); }

void Vfx::StartVfxEnd(float) { StartTimers(); }

void Vfx::StartEnding() {
    if (*ending_) return; // already winding down: one ending, one OnEnd
    *ending_ = true;
    for (const auto& ender : vfxEnders)
        if (auto* e = ender.Get()) e->StartEnding();
    // When the routine cannot start, the end is raised at once instead of being lost.
    if (endingDuration > 0.0f && StartRoutine(RaiseAfter(Platform::Ref<Vfx>(this), endingDuration))) return;
    RaiseEnd();
}

void Vfx::SetCanvasOrder(int32_t order) {
    for (const auto& canvas : canvases)
        if (auto* c = canvas.Get()) c->sortingOrder = order;
    for (const auto& particle : particles)
        if (auto* p = particle.Get()) p->sortingOrder = order;
}

void Vfx::SetPosition(Platform::Vector2 position) {
    if (auto* o = rectTransform.Get()) o->Rect().SetPosition(position);
}

void Vfx::SetScale(float scale) {
    if (auto* o = rectTransform.Get()) o->Rect().localScale = {scale, scale};
}

void Vfx::InvokeEnd() { RaiseEnd(); }

void Vfx::RaiseEnd() {
    // Also cancels a pending RaiseAfter, so InvokeEnd during the wind-down does not lead to a
    // second OnEnd.
    StopAllRoutines();
    *ending_ = false;
    ++*use_;
    // Comes last, so a listener may start the view again without its new state being reset here.
    OnEnd.Invoke();
}

void AnimatorVfx::StartVfx(float speed) {
    Vfx::StartVfx(speed);
    auto* a = animator.Get();
    if (!a) return;
    // A view back from its pool plays its animation again from the start.
    if (a->controller && a->controller->Find(a->controller->defaultState)) a->Play(a->controller->defaultState);
    a->speed = speed;
}

} // namespace Brevane
