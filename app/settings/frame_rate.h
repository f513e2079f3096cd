#pragma once
#include <optional>

#include "platform/scene_object.h"
#include "platform/signal.h"
#include "platform/widgets.h"

namespace Settings {

// Sets the target frame rate from the energy-saving setting and follows its changes. One lives for
// the whole run; a later one removes itself.
class EnergySafeController : public Platform::BehaviourOf<EnergySafeController> {
public:
    int defaultFrameRate = 60;
    int safeFrameRate = 30;

    void Start() override;
    void OnDestroy() override;
    static EnergySafeController* Instance() { return instance_.Get(); }
    static void Reset() { instance_ = nullptr; }

private:
    void Apply(bool isEnergySafe) const;
    Platform::RuntimeState<std::optional<uint64_t>> subscription_;
    static inline Platform::Ref<EnergySafeController> instance_;
};

// Fixes the target frame rate at 60 when it wakes; the energy-saving controller starts later and wins.
class FpsLimiter : public Platform::BehaviourOf<FpsLimiter> {
public:
    void Awake() override;
};

// Shows the measured frame rate, "FPS :" and the rate, every 0.5 s of game time.
class FpsDisplay : public Platform::BehaviourOf<FpsDisplay> {
public:
    Platform::Ref<Platform::Text> text;
    float count = 0.0f;

    void Start() override;
    // The text shown for a rate: rounded to the nearest whole number, halves to even.
    static std::string Format(float rate);

private:
    Platform::Routine Measure();
};

} // namespace Settings
