#pragma once
#include <chrono>
#include <memory>

namespace Platform {

// The time zone that turns the calendar clock into local dates and times. Tests fix it.
class ITimeZone {
public:
    virtual ~ITimeZone() = default;
    // How far local time is ahead of UTC at that moment (summer time included).
    virtual std::chrono::seconds OffsetAt(std::chrono::system_clock::time_point moment) const = 0;
};

// The system's zone, as the C library reads it (TZ or /etc/localtime).
class SystemTimeZone final : public ITimeZone {
public:
    std::chrono::seconds OffsetAt(std::chrono::system_clock::time_point moment) const override;
};

// One offset at every moment.
class FixedTimeZone final : public ITimeZone {
public:
    explicit FixedTimeZone(std::chrono::seconds offset) : offset_(offset) {}
    std::chrono::seconds OffsetAt(std::chrono::system_clock::time_point) const override { return offset_; }

private:
    std::chrono::seconds offset_;
};

class TimeZone {
public:
    static const ITimeZone& Current();
    // None restores the system zone.
    static void Set(std::shared_ptr<ITimeZone> zone);
    static void Reset() { Set(nullptr); }
};

} // namespace Platform
