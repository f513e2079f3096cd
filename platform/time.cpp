/*
 * Adds up game and real time frame by frame and holds the replaceable calendar clock. The setters
 * keep the old value when given a bad one, so the running sums stay finite.
 */
#include "platform/time.h"

#include <cmath>
#include <string>

#include "platform/log.h"

namespace Platform {

void Time::SetTimeScale(float scale) {
    // Written as a negation so that NaN, for which the comparison is false, is refused too.
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        Log::Error("Time scale must be a finite number of 0 or more, got " + std::to_string(scale));
        return;
    }
    timeScale_ = scale;
}

void Time::SetFixedDeltaTime(float step) {
    if (!(step >= 0.0f) || !std::isfinite(step)) {
        Log::Error("Fixed step must be a finite number of 0 or more, got " + std::to_string(step));
        return;
    }
    fixedDeltaTime_ = step;
}

void Time::Advance(float realDt) {
    if (!(realDt >= 0.0f) || !std::isfinite(realDt)) {
        Log::Error("Frame step must be a finite number of 0 or more, got " + std::to_string(realDt));
        // A refused step still counts as a frame, with both deltas 0.
        realDt = 0.0f;
    }
    ++frameCount_;
    realDeltaTime_ = realDt;
    realTime_ += realDt;
    deltaTime_ = realDt * timeScale_;
    // At scale 0.5 a step of 0.02 adds 0.01 here and 0.02 to real time.
    gameTime_ += deltaTime_;
}

void Time::Reset() {
    gameTime_ = 0.0;
    realTime_ = 0.0;
    deltaTime_ = 0.0f;
    realDeltaTime_ = 0.0f;
    timeScale_ = 1.0f;
    fixedDeltaTime_ = 0.02f;
    targetFrameRate_ = -1;
    frameCount_ = 0;
}

namespace {
std::shared_ptr<IWallClock>& ClockSlot() {
    static std::shared_ptr<IWallClock> clock = std::make_shared<SystemWallClock>();
    return clock;
}
} // namespace

const IWallClock& WallClock::Current() { return *ClockSlot(); }

void WallClock::Set(std::shared_ptr<IWallClock> clock) {
    // The slot never stays empty, so Current can dereference it unchecked.
    ClockSlot() = clock ? std::move(clock) : std::make_shared<SystemWallClock>();
}

} // namespace Platform
