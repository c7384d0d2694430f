#pragma once
// Names one started routine of an engine context. Stays valid to ask about
// (IsRunning) after the routine ends; it then answers false.

#include <cstdint>

namespace engine {

class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsNone() const { return _generation == 0; }
  // The routine has not finished, failed or been stopped.
  bool IsRunning() const;

  friend bool operator==(RoutineHandle, RoutineHandle) = default;

 private:
  friend class RoutineScheduler;
  RoutineHandle(std::uint32_t index, std::uint32_t generation) : _index(index), _generation(generation) {}
  std::uint32_t _index = 0;
  std::uint32_t _generation = 0;
};

}  // namespace engine
