#pragma once
// The diamonds of the master canvas: the diamond manager with its icon
// template, and the end-of-level multiplier a won level pays with. The
// counters themselves are built with the screens they sit on.
//
// Thread: main thread only.

#include <cstdint>

namespace engine {
class Transform;
}

namespace content {

class DiamondsRig {
 public:
  // The multiplier a won level ends with: the level's diamonds are paid
  // this many times over. A lost level pays them once.
  static constexpr std::int32_t kWinMultiplicator = 4;
  // Side of a flying icon, canvas units.
  static constexpr float kIconSize = 64.0f;

  // Builds the manager on `canvas`, the master canvas, once every counter
  // of its screens exists (the manager keeps the balance counters it finds
  // when it wakes), and binds the win multiplier to the level state.
  static void Build(engine::Transform& canvas);
};

}  // namespace content
