/*
 * Keeps one requested scale per id and applies the smallest to the engine.
 */
#include "ecs/engine/time_controller.h"

#include "platform/time.h"

namespace Utils {

float TimeController::DefaultFixedDelta() {
    if (!defaultFixedDelta_) defaultFixedDelta_ = Platform::Time::FixedDeltaTime();
    return *defaultFixedDelta_;
}

void TimeController::SetTimeScale(int64_t id, float scale) {
    // Taken before the step is written below; otherwise the first call would cache its own scaled
    // step.
    const float fixedDefault = DefaultFixedDelta();
    modifiers_[id] = scale;
    float s = scale;
    for (const auto& [channel, value] : modifiers_)
        if (value < s) s = value;
    Platform::Time::SetTimeScale(s);
    // With a default step of 0.02, requests of 1 and 0.5 give 0.01.
    Platform::Time::SetFixedDeltaTime(s * fixedDefault);
}

void TimeController::RestoreTimeScale() {
    modifiers_.clear();
    SetTimeScale(-1, 1.0f);
}

void TimeController::Reset() {
    modifiers_.clear();
    defaultFixedDelta_.reset();
}

} // namespace Utils
