#pragma once
#include <chrono>
#include <cstdint>
#include <memory>

namespace Platform {

// The frame clock. Game time follows the time scale (it stands still at scale 0); real time does not.
// Only the engine's frame step advances it.
class Time {
public:
    static float GameTime() { return static_cast<float>(gameTime_); }
    static double GameTimeAsDouble() { return gameTime_; }
    static float DeltaTime() { return deltaTime_; }
    static float RealTime() { return static_cast<float>(realTime_); }
    static double RealTimeAsDouble() { return realTime_; }
    static float RealDeltaTime() { return realDeltaTime_; }
    static float TimeScale() { return timeScale_; }
    // Negative or NaN scales are refused with an error in the engine log.
    static void SetTimeScale(float scale);
    static float FixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float step);
    // -1 means "as fast as the platform presents frames".
    static int TargetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static uint64_t FrameCount() { return frameCount_; }

    static void Reset();

private:
    friend class Engine;
    static void Advance(float realDt);

    static inline double gameTime_ = 0.0;
    static inline double realTime_ = 0.0;
    static inline float deltaTime_ = 0.0f;
    static inline float realDeltaTime_ = 0.0f;
    static inline float timeScale_ = 1.0f;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline int targetFrameRate_ = -1;
    static inline uint64_t frameCount_ = 0;
};

// The calendar clock (local dates, network time, the restart alarm). Tests replace it.
class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual std::chrono::system_clock::time_point Now() const = 0;
};

class SystemWallClock final : public IWallClock {
public:
    std::chrono::system_clock::time_point Now() const override { return std::chrono::system_clock::now(); }
};

// A clock that stands where tests put it.
class ManualWallClock final : public IWallClock {
public:
    explicit ManualWallClock(std::chrono::system_clock::time_point start = {}) : now_(start) {}
    std::chrono::system_clock::time_point Now() const override { return now_; }
    void Set(std::chrono::system_clock::time_point t) { now_ = t; }
    void Advance(std::chrono::system_clock::duration d) { now_ += d; }

private:
    std::chrono::system_clock::time_point now_;
};

class WallClock {
public:
    static std::chrono::system_clock::time_point Now() { return Current().Now(); }
    static const IWallClock& Current();
    // None restores the system clock.
    static void Set(std::shared_ptr<IWallClock> clock);
    static void Reset() { Set(nullptr); }
};

} // namespace Platform
