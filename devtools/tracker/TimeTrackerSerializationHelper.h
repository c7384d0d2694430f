#pragma once
// Text form of a time-tracker record type T (TimeTrackerInfo,
// TimeTrackerTask or TimeTrackerSettings): see TimeTrackerXml for the form
// and the reading rules.

#include <optional>
#include <string>
#include <string_view>

#include "devtools/tracker/TimeTrackerReadResult.h"
#include "devtools/tracker/TimeTrackerXml.h"

namespace vesk {

template <typename T>
class TimeTrackerSerializationHelper {
 public:
  TimeTrackerSerializationHelper() = delete;

  // Nothing for no record; otherwise its XML text.
  static std::optional<std::string> Serialize(const T* obj) {
    if (obj == nullptr) return std::nullopt;
    return TimeTrackerXml::Write(*obj);
  }

  // Empty text gives Empty; a well-formed record of type T gives Read with a
  // default-made T (for TimeTrackerInfo: the local clock and the
  // environment's culture) holding the stored state; anything else Damaged
  // with the reason.
  static TimeTrackerReadResult<T> Deserialize(std::string_view text) {
    TimeTrackerReadResult<T> result;
    if (text.empty()) return result;
    T value;
    if (!TimeTrackerXml::Read(text, value, result.error)) {
      result.status = TimeTrackerReadStatus::Damaged;
      return result;
    }
    result.status = TimeTrackerReadStatus::Read;
    result.value = std::move(value);
    return result;
  }
};

}  // namespace vesk
