#include "platform/time_zone.h"

#include <ctime>

namespace Platform {
namespace {

std::shared_ptr<ITimeZone>& Slot() {
    static std::shared_ptr<ITimeZone> zone = std::make_shared<SystemTimeZone>();
    return zone;
}

} // namespace

std::chrono::seconds SystemTimeZone::OffsetAt(std::chrono::system_clock::time_point moment) const {
    const std::time_t t = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    // Read the zone again: the player may have changed it (or travelled) since the last reading.
    tzset();
    // A moment the C library cannot place is taken as UTC.
    if (!localtime_r(&t, &local)) return std::chrono::seconds(0);
    return std::chrono::seconds(local.tm_gmtoff);
}

const ITimeZone& TimeZone::Current() { return *Slot(); }

void TimeZone::Set(std::shared_ptr<ITimeZone> zone) {
    Slot() = zone ? std::move(zone) : std::make_shared<SystemTimeZone>();
}

} // namespace Platform
