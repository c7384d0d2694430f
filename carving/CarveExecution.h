#pragma once
// When a sphere or mesh carver acts: once at start, at start and after every
// move of at least its distance threshold, or only when Carve is called.

namespace vesk {

enum class CarveExecution : int {
  Start = 0,
  Move = 1,
  Manual = 2,
};

}  // namespace vesk
