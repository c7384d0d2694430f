/*
 * Reads the system time anew at each call and pairs it with the zone offset of that instant.
 */
#include "devtools/tracker/TimeTrackerClock.h"

#include <chrono>
#include <ctime>

namespace vesk {
namespace {

class LocalClock final : public TimeTrackerClock {
 public:
  engine::DateTime Now() const override {
    const auto now = std::chrono::system_clock::now();
    // Whole seconds serve only the offset lookup; the result is built from the unrounded `now`. If
    // the lookup fails the offset is 0, which gives UTC.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // The zone's offset at this instant (daylight saving included).
    const int offsetMinutes = localtime_r(&seconds, &local) != nullptr ? static_cast<int>(local.tm_gmtoff / 60) : 0;
    return engine::DateTime::FromSystemTime(now, offsetMinutes);
  }
};

}  // namespace

const TimeTrackerClock& TimeTrackerClock::Local() {
  static const LocalClock clock;
  return clock;
}

}  // namespace vesk
