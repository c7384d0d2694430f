#pragma once
// Source of real time for an engine context. Seconds from an arbitrary origin;
// never goes backwards.

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() const = 0;
};

}  // namespace engine
