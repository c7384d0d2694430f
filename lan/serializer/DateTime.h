#pragma once
// A date and time: a tick count (units of 100 ns since midnight of 1 January
// of year 1) and a kind. The serializer keeps the kind bits: its 64-bit
// binary form has the ticks in bits 0 to 61 and the kind in bits 62 (UTC) and
// 63 (local). A local time travels as its UTC tick count and reads back as
// the reader's local time, converted with the host's time zone (the TZ
// setting, as the C library sees it).

#include <cstdint>

#include "lan/serializer/DateTimeKind.h"

namespace lan {

class DateTime {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

  constexpr DateTime() = default;
  // Ticks outside [0, kMaxTicks] are clamped into that range.
  constexpr DateTime(int64_t ticks, DateTimeKind kind)
      : _ticks(ticks < 0 ? 0 : (ticks > kMaxTicks ? kMaxTicks : ticks)), _kind(kind) {}

  constexpr int64_t Ticks() const { return _ticks; }
  constexpr DateTimeKind Kind() const { return _kind; }

  // The binary form; a local time is stored as its UTC ticks (plus 2^62 when
  // negative), flagged local.
  int64_t ToBinary() const;
  // Reads a binary form; false for tick counts outside the valid range.
  static bool FromBinary(int64_t data, DateTime& out);

  // The host's UTC offset, in ticks, at a UTC time and at a local time.
  static int64_t UtcOffsetAtUtc(int64_t utcTicks);
  static int64_t UtcOffsetAtLocal(int64_t localTicks);

  friend constexpr bool operator==(const DateTime&, const DateTime&) = default;

 private:
  int64_t _ticks = 0;
  DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace lan
