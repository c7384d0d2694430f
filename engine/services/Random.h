#pragma once
// The engine's random generator: xorshift128 seeded from a 32-bit seed, with
// the draws the game uses. The seed reads back as the seed last set, so that
// code can read it, re-initialise from another seed, and restart from the
// seed it read; the full state can be saved and restored as well.
//
// Draws are virtual so that tests can put a scripted generator in its place.
// Not thread-safe: main thread.

#include <array>
#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine {

class Random {
 public:
  struct State {
    std::array<uint32_t, 4> words{};
    int32_t seed = 0;
    bool operator==(const State&) const = default;
  };

  // Seeded from `seed` (0 unless given).
  explicit Random(int32_t seed = 0);
  virtual ~Random() = default;

  // The current engine context's generator (Services::Current().Generator()):
  // the one global generator game code draws from. A context must exist.
  static Random& Current();

  // Restarts the sequence from `seed`; `Seed()` then returns it.
  void Initialize(int32_t seed);
  // The seed last given to Initialize (or the constructor). Draws do not
  // change it.
  int32_t Seed() const { return _state.seed; }

  State GetState() const { return _state; }
  void SetState(const State& state) { _state = state; }

  // Integer in [minInclusive, maxExclusive); minInclusive when the range is
  // empty or reversed (so Range(0, 0) gives 0).
  virtual int32_t Range(int32_t minInclusive, int32_t maxExclusive);
  // Float in [min, max], both bounds reachable; min when max < min.
  virtual float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1], both reachable.
  virtual float Unit();
  // A point in the unit disc (length at most 1), uniform over its area.
  virtual Vector2 PointInUnitCircle();

 protected:
  // The next 32 raw bits of the sequence.
  uint32_t NextBits();

 private:
  State _state;
};

}  // namespace engine
