#pragma once
// What reading a stored time-tracker record gave: nothing (the text was
// empty), the record, or a refusal with its reason (damaged or foreign text).

#include <optional>
#include <string>

namespace vesk {

enum class TimeTrackerReadStatus { Empty, Read, Damaged };

template <typename T>
struct TimeTrackerReadResult {
  TimeTrackerReadStatus status = TimeTrackerReadStatus::Empty;
  // Set only when status is Read.
  std::optional<T> value;
  // Why the text was refused; empty unless status is Damaged.
  std::string error;
};

}  // namespace vesk
