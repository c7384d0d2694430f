#pragma once
// A wall-clock date and time without a zone (the local time of whoever made
// it), in 100-nanosecond ticks since 0001-01-01 00:00:00 of the proleptic
// Gregorian calendar. Years 1 to 9999.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

  constexpr DateTime() = default;
  static constexpr DateTime FromTicks(int64_t ticks) { return DateTime(ticks); }
  // nullopt when a field is out of its range (month 13, 30 February, hour 24).
  static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0, int64_t fractionTicks = 0);
  // The wall-clock time of `utc` in a zone `offsetMinutes` east of UTC.
  static DateTime FromSystemTime(std::chrono::system_clock::time_point utc, int offsetMinutes);

  constexpr int64_t Ticks() const { return _ticks; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  // Ticks below the second, 0 to 9,999,999.
  int64_t FractionTicks() const;
  // 0 Sunday to 6 Saturday.
  int DayOfWeek() const;
  // Milliseconds since 1970-01-01 00:00 of the same wall clock; whole
  // milliseconds convert exactly both ways over the whole range.
  double UnixMilliseconds() const;
  static DateTime FromUnixMilliseconds(double milliseconds);

  // "yyyy-MM-ddTHH:mm:ss.fffffff" + the offset as "+HH:mm" / "-HH:mm".
  std::string ToRoundTripText(int offsetMinutes) const;
  // Reads "yyyy-MM-ddTHH:mm:ss", with optional fraction digits (up to 7)
  // and an optional "Z" or "+HH:mm" / "-HH:mm" offset (none: 0). `local` is
  // the wall time as written; `offsetMinutes` its offset.
  static bool TryParseRoundTrip(std::string_view text, DateTime& local, int& offsetMinutes);

  DateTime AddSeconds(double seconds) const;
  template <typename Rep, typename Period>
  DateTime operator+(std::chrono::duration<Rep, Period> d) const {
    return DateTime(_ticks + std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>>(d).count());
  }
  // Seconds from `other` to this.
  double SecondsSince(const DateTime& other) const {
    return static_cast<double>(_ticks - other._ticks) / kTicksPerSecond;
  }
  constexpr auto operator<=>(const DateTime&) const = default;

 private:
  constexpr explicit DateTime(int64_t ticks) : _ticks(ticks) {}
  int64_t _ticks = 0;
};

}  // namespace engine
