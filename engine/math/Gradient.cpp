/*
 * Stores colour and alpha keys as two independent sorted lists and samples both through one shared
 * search. SetKeys establishes what that search relies on: no NaN times, times within 0 to 1,
 * ascending order.
 */
#include "engine/math/Gradient.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Where `time` falls among keys sorted by time: the blend between the two
// keys around it, or a single key's value beyond the ends.
template <typename Key, typename Value, typename Read>
Value Blend(const std::vector<Key>& keys, float time, Value fallback, Read read) {
  if (keys.empty()) return fallback;
  if (time <= keys.front().time) return read(keys.front());
  if (time >= keys.back().time) return read(keys.back());
  // Passing over equal times leaves a.time <= time < b.time, so the divisor below is never zero,
  // and inner keys sharing a time make a hard step to the last one's value. Keys at 0.2 and 0.6
  // read at 0.3 blend with t 0.25.
  size_t next = 1;
  while (keys[next].time <= time) ++next;  // stops: time < keys.back().time
  const Key& a = keys[next - 1];
  const Key& b = keys[next];
  const float t = (time - a.time) / (b.time - a.time);
  return read(a) + (read(b) - read(a)) * t;
}

}  // namespace

Gradient::Gradient()
    : _colorKeys{{Color::white, 0.0f}, {Color::white, 1.0f}}, _alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

void Gradient::SetKeys(std::span<const GradientColorKey> colorKeys, std::span<const GradientAlphaKey> alphaKeys) {
  _colorKeys.clear();
  // A NaN time would break the ordering that the sort and the search need.
  for (const GradientColorKey& key : colorKeys)
    if (!std::isnan(key.time)) _colorKeys.push_back({key.color, Mathf::Clamp01(key.time)});
  std::stable_sort(_colorKeys.begin(), _colorKeys.end(),
                   [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
  _alphaKeys.clear();
  for (const GradientAlphaKey& key : alphaKeys)
    if (!std::isnan(key.time)) _alphaKeys.push_back({key.alpha, Mathf::Clamp01(key.time)});
  std::stable_sort(_alphaKeys.begin(), _alphaKeys.end(),
                   [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
  time = std::isnan(time) ? 0.0f : Mathf::Clamp01(time);
  Color rgb = Blend(_colorKeys, time, Color::white, [](const GradientColorKey& k) { return k.color; });
  // Replaces the alpha that was blended from the colour keys.
  rgb.a = Blend(_alphaKeys, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return rgb;
}

}  // namespace engine
