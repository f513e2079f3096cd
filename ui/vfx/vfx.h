#pragma once
#include <cstdint>
#include <vector>

#include "platform/animation.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/signal.h"
#include "platform/widgets.h"

namespace Brevane {

// Winds part of an effect down when the effect starts ending.
class VfxEnder : public Platform::Behaviour {
public:
    virtual void StartEnding() = 0;
    // The effect starts again (a view back from its pool): what the ending wound down comes back.
    virtual void StartAgain() {}
};

// Stops the effect's particle systems from emitting; particles already out play on. Started
// again, the effect plays the systems it stopped from their start.
class VfxParticleSystemEnder : public Platform::BehaviourOf<VfxParticleSystemEnder, VfxEnder> {
public:
    std::vector<Platform::Ref<Platform::ParticleEffect>> systemsToDisable;
    void StartEnding() override;
    void StartAgain() override;

private:
    Platform::RuntimeState<std::vector<Platform::Ref<Platform::ParticleEffect>>> stopped_;
};

// The view of one effect: it plays for `duration` seconds of game time (forever at 0), then its
// enders wind it down for `endingDuration` seconds and OnEnd tells its owner to take it back.
class Vfx : public Platform::BehaviourOf<Vfx> {
public:
    float duration = 0.0f;
    float endingDuration = 0.0f;
    std::vector<Platform::Ref<Platform::Canvas>> canvases;
    std::vector<Platform::Ref<Platform::ParticleEffect>> particles;
    // The object whose rectangle is placed and scaled.
    Platform::Ref<Platform::SceneObject> rectTransform;
    std::vector<Platform::Ref<VfxEnder>> vfxEnders;
    Platform::Signal<> OnEnd;

    virtual float Duration() const { return duration; }
    virtual void StartEnding();
    virtual void StartVfx(float speed);
    virtual void StartVfxEnd(float speed);
    virtual void SetCanvasOrder(int32_t order);

    void SetPosition(Platform::Vector2 position);
    void SetScale(float scale);
    // Raises OnEnd now, without enders or ending time.
    void InvokeEnd();

    // Which use of the view this is: it changes whenever the view starts or ends, so whoever kept
    // the view can tell whether it still plays the effect they started.
    uint64_t Use() const { return *use_; }
    bool IsEnding() const { return *ending_; }

private:
    void StartTimers();
    void RaiseEnd();

    Platform::RuntimeState<uint64_t> use_;
    Platform::RuntimeState<bool> ending_;
};

// An effect whose animator follows the speed it is started with.
class AnimatorVfx : public Platform::BehaviourOf<AnimatorVfx, Vfx> {
public:
    Platform::Ref<Platform::Animator> animator;
    void StartVfx(float speed) override;
};

} // namespace Brevane
