/*
 * A per-frame curve timer that sleeps while idle, and a toggler that shows its object only at zero
 * hide requests.
 */
#include "ecs/engine/curve_timer.h"

#include <cmath>

#include "platform/time.h"

namespace Pellwick {

void CurveTimer::Set(float duration, TickHandler onTick) {
    duration_ = duration;
    *onTick_ = std::move(onTick);
}

void CurveTimer::StartTimer() {
    timePassed_ = 0.0f;
    isStarted_ = true;
    Wake();
}

void CurveTimer::Continue() {
    isStarted_ = true;
    Wake();
}

void CurveTimer::Update() {
    if (!isStarted_) {
        Sleep();
        return;
    }
    timePassed_ += isUnscaledTime ? Platform::Time::RealDeltaTime() : Platform::Time::DeltaTime();
    // With a duration of 0, the first frame that adds time gives infinity, which the clamp turns
    // into 1, so the timer ends there.
    float t = timePassed_ / duration_;
    if (t > 1.0f) t = 1.0f;
    if (t < 0.0f) t = 0.0f;
    const float v = curve.Evaluate(t);
    if (std::isnan(v)) return;
    const bool finished = t == 1.0f;
    // Holds this timer alive in case the handler drops its last owner, as isStarted_ may still be
    // written afterwards.
    auto keep = shared_from_this();
    if (*onTick_) (*onTick_)(v, finished);
    if (finished) isStarted_ = false;
}

void SceneObjectToggler::Disable() {
    ++disablersCount_;
    UpdateObject();
}

void SceneObjectToggler::Enable() {
    // Surplus calls are ignored: from a count of -1, the next Disable would reach 0 and show the
    // object.
    if (disablersCount_ > 0) --disablersCount_;
    UpdateObject();
}

void SceneObjectToggler::UpdateObject() {
    if (Platform::SceneObject* o = objectToToggle.Get()) o->SetActive(disablersCount_ == 0);
}

} // namespace Pellwick
