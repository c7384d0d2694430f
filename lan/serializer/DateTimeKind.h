#pragma once
// Whether a DateTime is a UTC time, a local time or neither.

#include <cstdint>

namespace lan {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

}  // namespace lan
