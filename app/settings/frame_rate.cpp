/*
 * Drives the target frame rate from the energy-saving setting and measures the real rate for
 * display. The controller applies the stored setting once at its start and afterwards on each
 * change event. The display runs a routine that samples the frame time and formats its inverse.
 */
#include "app/settings/frame_rate.h"

#include <cmath>
#include <string>

#include "interfaces/settings/settings_controller.h"
#include "platform/time.h"

namespace Settings {

void EnergySafeController::Start() {
    if (EnergySafeController* existing = instance_.Get(); existing && existing != this) {
        // The duplicate leaves before it subscribes, so its OnDestroy has no listener to remove
        // and the first instance stays in charge.
        Platform::SceneObject::Destroy(GetSceneObject());
        return;
    }
    instance_ = this;
    Platform::SceneObject::DontDestroyOnLoad(GetSceneObject());
    Apply(SettingsController::IS_ENERGY_SAFE());
    *subscription_ = SettingsController::OnEnergySafeChanged().AddListener([this](bool isSafe) { Apply(isSafe); });
}

void EnergySafeController::OnDestroy() {
    // The listener captures this and would outlive the object if it stayed in the signal.
    if (*subscription_) SettingsController::OnEnergySafeChanged().RemoveListener(**subscription_);
    subscription_->reset();
}

void EnergySafeController::Apply(bool isEnergySafe) const {
    Platform::Time::SetTargetFrameRate(isEnergySafe ? safeFrameRate : defaultFrameRate);
}

void FpsLimiter::Awake() { Platform::Time::SetTargetFrameRate(60); }

void FpsDisplay::Start() { StartRoutine(Measure()); }

std::string FpsDisplay::Format(float rate) {
    // Rates beyond the int range (a frame of no measurable length) are shown at the range's end.
    const float rounded = std::nearbyint(rate);
    // NaN and rates outside the range are settled before the cast, which is undefined for them.
    // 58.5 gives 58 and 59.5 gives 60.
    long value = 0;
    if (std::isnan(rounded)) value = 0;
    else if (rounded >= 2147483647.0f) value = 2147483647L;
    else if (rounded <= -2147483648.0f) value = -2147483648L;
    else value = static_cast<long>(rounded);
    return "FPS :" + std::to_string(value);
}

Platform::Routine FpsDisplay::Measure() {
    co_await Platform::WaitGameSeconds{0.1f};
    for (;;) {
        const float dt = Platform::Time::DeltaTime();
        // A frame of zero length would divide by zero, so the last text stays. A frame of 0.02 s
        // gives 50.
        if (dt > 0.0f) {
            count = 1.0f / dt;
            if (Platform::Text* t = text.Get()) t->SetText(Format(count));
        }
        co_await Platform::WaitGameSeconds{0.5f};
    }
}

} // namespace Settings
