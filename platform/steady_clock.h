#pragma once
#include <atomic>
#include <chrono>

namespace Platform {

// A clock that only goes forward, for measuring spans (silence on a connection). Unlike the wall
// clock it ignores time-zone, summer-time and user changes of the date. Tests replace it.
class ISteadyClock {
public:
    virtual ~ISteadyClock() = default;
    virtual std::chrono::steady_clock::time_point Now() const = 0;
};

class SystemSteadyClock final : public ISteadyClock {
public:
    std::chrono::steady_clock::time_point Now() const override { return std::chrono::steady_clock::now(); }
};

// Stands where the test puts it; safe to move from one thread while another reads it.
class ManualSteadyClock final : public ISteadyClock {
public:
    std::chrono::steady_clock::time_point Now() const override {
        return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(ticks_.load()));
    }
    void Advance(std::chrono::steady_clock::duration d) { ticks_ += d.count(); }

private:
    std::atomic<std::chrono::steady_clock::rep> ticks_{0};
};

} // namespace Platform
