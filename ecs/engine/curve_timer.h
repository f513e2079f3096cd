#pragma once
#include <functional>

#include "platform/animation.h"
#include "platform/scene_object.h"

namespace Pellwick {

// Reports a curve's value over a duration, once per frame, then stops after reporting the end.
// Stopped or paused, it sleeps: the frame loop passes it by until it is started or continued.
class CurveTimer : public Platform::BehaviourOf<CurveTimer> {
public:
    using TickHandler = std::function<void(float value, bool finished)>;

    Platform::AnimationCurve curve;
    bool isUnscaledTime = false;

    void Set(float duration, TickHandler onTick);
    void StartTimer();
    void Pause() { isStarted_ = false; }
    void Continue();
    bool IsStarted() const { return isStarted_; }
    float TimePassed() const { return timePassed_; }

    void Update() override;

private:
    float duration_ = 0.0f;
    Platform::RuntimeState<TickHandler> onTick_;
    bool isStarted_ = false;
    float timePassed_ = 0.0f;
};

// Shows one object while nobody wants it hidden: each Disable counts one request.
class SceneObjectToggler : public Platform::BehaviourOf<SceneObjectToggler> {
public:
    Platform::Ref<Platform::SceneObject> objectToToggle;

    void Disable();
    void Enable();
    void SetActive(bool isActive) { isActive ? Enable() : Disable(); }
    int DisablersCount() const { return disablersCount_; }

private:
    void UpdateObject();
    int disablersCount_ = 0;
};
// The name the views' code uses for it.
using GameObjectToggler = SceneObjectToggler;

} // namespace Pellwick
