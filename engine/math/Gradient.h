#pragma once
// A colour ramp over 0..1: colour keys give r, g, b and alpha keys give a,
// each blended linearly between neighbouring keys and held beyond the first
// and last key. A new gradient is opaque white (keys at 0 and 1).

#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/GradientAlphaKey.h"
#include "engine/math/GradientColorKey.h"

namespace engine {

class Gradient {
 public:
  Gradient();

  // Replaces both key lists. Key times are clamped to [0, 1] and the keys
  // sorted by time (keys at the same time keep their order). Keys at a NaN
  // time are dropped. An empty list reads as white (colours) or 1 (alpha).
  void SetKeys(std::span<const GradientColorKey> colorKeys, std::span<const GradientAlphaKey> alphaKeys);

  // The colour at `time`, clamped to [0, 1]; NaN reads as 0.
  Color Evaluate(float time) const;

  std::span<const GradientColorKey> colorKeys() const { return _colorKeys; }
  std::span<const GradientAlphaKey> alphaKeys() const { return _alphaKeys; }

 private:
  std::vector<GradientColorKey> _colorKeys;
  std::vector<GradientAlphaKey> _alphaKeys;
};

}  // namespace engine
