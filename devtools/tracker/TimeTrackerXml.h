#pragma once
// The XML form of the time tracker's records: a root element named after the
// record type holding one element per stored property, named after it, in
// declaration order. Lists hold one element per entry ("TimeTrackerTask" for
// tasks, "dateTime" for date-times); date-times are local wall-clock texts
// "yyyy-MM-ddTHH:mm:ss.fffffff", durations integer tick counts, numbers
// culture-invariant.
//
// Only stored state is written: TimeTrackerInfo's CurrentTask and
// CurrentDailyTask are views of their indices, so a round trip keeps the
// indices (and reading such elements from another writer changes nothing).
//
// Reading treats the text as outside input: a DOCTYPE is refused, every
// value is checked (type, range, date validity) and any fault refuses the
// whole text with a reason, leaving the caller's record untouched. Unknown
// elements and attributes are ignored; a missing element keeps its default.

#include <string>
#include <string_view>

#include "devtools/tracker/TimeTrackerInfo.h"
#include "devtools/tracker/TimeTrackerSettings.h"
#include "devtools/tracker/TimeTrackerTask.h"

namespace vesk {

class TimeTrackerXml {
 public:
  static std::string Write(const TimeTrackerInfo& info);
  static std::string Write(const TimeTrackerTask& task);
  static std::string Write(const TimeTrackerSettings& settings);

  // True with `out` replaced by what `text` holds. For TimeTrackerInfo the
  // stored state is replaced and `out`'s clock and culture are kept. False
  // with `error` set, and `out` unchanged, for anything else.
  static bool Read(std::string_view text, TimeTrackerInfo& out, std::string& error);
  static bool Read(std::string_view text, TimeTrackerTask& out, std::string& error);
  static bool Read(std::string_view text, TimeTrackerSettings& out, std::string& error);
};

}  // namespace vesk
