/*
 * Converts tick counts to and from the 64-bit binary form and finds the host's UTC offset through
 * the C library. ToBinary subtracts the offset from a local time, and FromBinary adds back the one
 * in force on the reading host. Both offset functions work in whole seconds, so fractions of a
 * second don't affect the lookup.
 */
#include "lan/serializer/DateTime.h"

#include <ctime>

namespace lan {
namespace {

constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;
constexpr uint64_t kUtcFlag = uint64_t{1} << 62;
constexpr uint64_t kLocalFlag = uint64_t{1} << 63;
constexpr int64_t kTicksCeiling = int64_t{1} << 62;

// Rounds toward negative infinity, where plain division truncates toward zero: FloorDiv(-1,
// 10'000'000) is -1, so times before 1970 land in the right second.
int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

int64_t DateTime::UtcOffsetAtUtc(int64_t utcTicks) {
  const time_t seconds = static_cast<time_t>(FloorDiv(utcTicks - kUnixEpochTicks, kTicksPerSecond));
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return 0;
  return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

int64_t DateTime::UtcOffsetAtLocal(int64_t localTicks) {
  const int64_t localSeconds = FloorDiv(localTicks - kUnixEpochTicks, kTicksPerSecond);
  std::tm fields{};
  fields.tm_year = 70;
  // mktime normalizes out-of-range fields, so a day count and a second of the day suffice: 90'000
  // gives day 2, second 3'600, which is 01:00 on 2 January 1970.
  fields.tm_mday = 1 + static_cast<int>(FloorDiv(localSeconds, 86'400));
  fields.tm_sec = static_cast<int>(localSeconds - FloorDiv(localSeconds, 86'400) * 86'400);
  fields.tm_isdst = -1;  // let the time zone decide
  const time_t utcSeconds = mktime(&fields);
  // -1 is mktime's error value but also the second before the epoch; both take the offset found by
  // treating the local ticks as UTC.
  if (utcSeconds == static_cast<time_t>(-1)) return UtcOffsetAtUtc(localTicks);
  return (localSeconds - static_cast<int64_t>(utcSeconds)) * kTicksPerSecond;
}

int64_t DateTime::ToBinary() const {
  switch (_kind) {
    case DateTimeKind::Utc:
      return static_cast<int64_t>(static_cast<uint64_t>(_ticks) | kUtcFlag);
    case DateTimeKind::Local: {
      int64_t stored = _ticks - UtcOffsetAtLocal(_ticks);
      if (stored < 0) stored += kTicksCeiling;
      return static_cast<int64_t>(static_cast<uint64_t>(stored) | kLocalFlag);
    }
    case DateTimeKind::Unspecified:
      break;
  }
  return _ticks;
}

bool DateTime::FromBinary(int64_t data, DateTime& out) {
  const auto bits = static_cast<uint64_t>(data);
  int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
  if ((bits & kLocalFlag) != 0) {
    // Stored as UTC ticks; negative ones were moved to the top of the range.
    if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    int64_t offset = 0;
    // The UTC count can lie outside the calendar near either end, so the offset is looked up at
    // the nearest valid tick.
    if (ticks < 0) {
      offset = UtcOffsetAtUtc(0);
    } else if (ticks > kMaxTicks) {
      offset = UtcOffsetAtUtc(kMaxTicks);
    } else {
      offset = UtcOffsetAtUtc(ticks);
    }
    ticks += offset;
    if (ticks < 0) ticks += kTicksPerDay;
    if (ticks < 0 || ticks > kMaxTicks) return false;
    out = DateTime(ticks, DateTimeKind::Local);
    return true;
  }
  if (ticks > kMaxTicks) return false;
  out = DateTime(ticks, (bits & kUtcFlag) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified);
  return true;
}

}  // namespace lan
