#pragma once
// How the time tracker decides what is continuous work.

namespace vesk {

class TimeTrackerSettings {
 public:
  // The largest gap between two activity triggers, in minutes, that still
  // counts as working time; a longer gap is a break and counts nothing.
  double MaximumMinutesBetweenTriggers = 5.0;
};

}  // namespace vesk
