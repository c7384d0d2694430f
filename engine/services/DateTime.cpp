/*
 * Converts between calendar fields, Unix times, round-trip texts and one count of ticks. Dates go
 * through day numbers: DaysFromCivil and CivilFromDays count from 1970, and kUnixEpochDays shifts
 * that to the year 1 start of the ticks. The field getters derive their value from the ticks on
 * each call, so nothing is cached that could disagree. Parsing ends in FromCivil, which holds the
 * range checks for fields.
 */
#include "engine/services/DateTime.h"

#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// Days between 0001-01-01 and 1970-01-01.
constexpr int64_t kUnixEpochDays = 719162;
constexpr int64_t kTicksPerMillisecond = 10'000;

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March here, so a leap day is the last day of its year and January and
  // February belong to the year before.
  y -= m <= 2;
  // An era is 400 years, or 146097 days, after which the calendar repeats. The adjustment for
  // negative years makes the division round down, keeping yoe within 0 to 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // With months numbered from March as 0, (153 * month + 2) / 5 is the number of days before the
  // month: 0 for March, 31 for April, 61 for May.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the day number of 1970-01-01 counted from 0000-03-01. For that date era is 4 and doe
  // 135080, and 584388 + 135080 - 719468 gives 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
  int64_t year;
  unsigned month;
  unsigned day;
};

// The inverse of DaysFromCivil, by the same March-based years and 400-year eras.
Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days passed so far, leaving years of 365 days. The last term matters only
  // on day 146096, the final leap day of an era: without it the result would be year 400 instead
  // of 399.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  // January and February were counted with the previous March-based year, so they get their
  // calendar year back here.
  return {y + (m <= 2), m, d};
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Rounds towards negative infinity where plain division rounds towards zero: -1 by 10 gives -1,
// not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Reads exactly `count` digits, with no sign or spaces. The position moves only on success, but
// `value` may already be overwritten on failure.
bool ReadDigits(std::string_view text, size_t& pos, int count, int& value) {
  if (pos + static_cast<size_t>(count) > text.size()) return false;
  value = 0;
  for (int i = 0; i < count; ++i) {
    const char c = text[pos + static_cast<size_t>(i)];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += static_cast<size_t>(count);
  return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                                            int64_t fractionTicks) {
  // The order matters: DaysInMonth indexes its table by month, so the month must have passed its
  // own test first.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || fractionTicks < 0 ||
      fractionTicks >= kTicksPerSecond) {
    return std::nullopt;
  }
  const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kUnixEpochDays;
  // The seconds of a day fit an int; the 64-bit kTicksPerSecond widens the product before it could
  // overflow.
  return DateTime(days * kTicksPerDay + ((hour * 60 + minute) * 60 + second) * kTicksPerSecond + fractionTicks);
}

DateTime DateTime::FromSystemTime(std::chrono::system_clock::time_point utc, int offsetMinutes) {
  const int64_t micros = std::chrono::duration_cast<std::chrono::microseconds>(utc.time_since_epoch()).count();
  // A microsecond is ten ticks; anything finer in the system clock is dropped.
  return DateTime(kUnixEpochDays * kTicksPerDay + micros * 10 + static_cast<int64_t>(offsetMinutes) * 60 * kTicksPerSecond);
}

int DateTime::Year() const { return static_cast<int>(CivilFromDays(FloorDiv(_ticks, kTicksPerDay) - kUnixEpochDays).year); }
int DateTime::Month() const { return static_cast<int>(CivilFromDays(FloorDiv(_ticks, kTicksPerDay) - kUnixEpochDays).month); }
int DateTime::Day() const { return static_cast<int>(CivilFromDays(FloorDiv(_ticks, kTicksPerDay) - kUnixEpochDays).day); }
// The time-of-day getters use plain remainders, which count on ticks of zero or more, as holds
// from year 1 on.
int DateTime::Hour() const { return static_cast<int>((_ticks % kTicksPerDay) / (3600 * kTicksPerSecond)); }
int DateTime::Minute() const { return static_cast<int>((_ticks % (3600 * kTicksPerSecond)) / (60 * kTicksPerSecond)); }
int DateTime::Second() const { return static_cast<int>((_ticks % (60 * kTicksPerSecond)) / kTicksPerSecond); }
int64_t DateTime::FractionTicks() const { return _ticks % kTicksPerSecond; }
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((FloorDiv(_ticks, kTicksPerDay) + 1) % 7); }

// Whole milliseconds and the ticks below them apart: tick counts of late
// years exceed a double's 53-bit mantissa, whole milliseconds of years 1 to
// 9999 do not.
double DateTime::UnixMilliseconds() const {
  const int64_t ticks = _ticks - kUnixEpochDays * kTicksPerDay;
  // Rounded down, so the rest is 0 to 9999 ticks also before 1970: one tick before the epoch is -1
  // whole and 9999 ticks, together -0.0001.
  const int64_t whole = FloorDiv(ticks, kTicksPerMillisecond);
  return static_cast<double>(whole) + static_cast<double>(ticks - whole * kTicksPerMillisecond) / kTicksPerMillisecond;
}

DateTime DateTime::FromUnixMilliseconds(double milliseconds) {
  const double whole = std::floor(milliseconds);
  // Only the part below a millisecond is rounded to ticks: 1.5 gives 1 whole and 5000 ticks. A
  // rounding up to 10000 simply carries into the next millisecond in the sum.
  const int64_t below = std::llround((milliseconds - whole) * kTicksPerMillisecond);
  return DateTime(kUnixEpochDays * kTicksPerDay + static_cast<int64_t>(whole) * kTicksPerMillisecond + below);
}

DateTime DateTime::AddSeconds(double seconds) const {
  return DateTime(_ticks + static_cast<int64_t>(std::llround(seconds * kTicksPerSecond)));
}

std::string DateTime::ToRoundTripText(int offsetMinutes) const {
  // The sign is printed apart from the magnitude, since -30 / 60 is 0 and would lose it; -30
  // becomes "-00:30".
  const int magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%c%02d:%02d", Year(), Month(), Day(), Hour(),
                Minute(), Second(), static_cast<long long>(FractionTicks()), offsetMinutes < 0 ? '-' : '+',
                magnitude / 60, magnitude % 60);
  return buffer;
}

bool DateTime::TryParseRoundTrip(std::string_view text, DateTime& local, int& offsetMinutes) {
  size_t pos = 0;
  int y, mo, d, h, mi, s;
  if (!ReadDigits(text, pos, 4, y) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, mo) ||
      !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, d) || !Expect(text, pos, 'T') ||
      !ReadDigits(text, pos, 2, h) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, mi) ||
      !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, s)) {
    return false;
  }
  int64_t fraction = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    int digits = 0;
    // Stops after seven digits, the resolution of a tick. An eighth digit stays unread and makes
    // the whole text fail below.
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 7) {
      fraction = fraction * 10 + (text[pos] - '0');
      ++pos;
      ++digits;
    }
    if (digits == 0) return false;
    // Pads to seven places so the digits count ticks: ".5" becomes 5,000,000.
    for (; digits < 7; ++digits) fraction *= 10;
  }
  int offset = 0;
  if (pos < text.size() && text[pos] == 'Z') {
    ++pos;
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    const bool negative = text[pos] == '-';
    ++pos;
    int oh, om;
    if (!ReadDigits(text, pos, 2, oh) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, om) || oh > 14 ||
        om > 59) {
      return false;
    }
    offset = (oh * 60 + om) * (negative ? -1 : 1);
  }
  if (pos != text.size()) return false;
  // The digits are only known to be digits so far; FromCivil rejects values such as month 13. Both
  // outputs are set after it, so a failed parse leaves them unchanged.
  auto parsed = FromCivil(y, mo, d, h, mi, s, fraction);
  if (!parsed) return false;
  local = *parsed;
  offsetMinutes = offset;
  return true;
}

}  // namespace engine
