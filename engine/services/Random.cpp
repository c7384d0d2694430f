#include "engine/services/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

Random::Random(int32_t seed) { Initialize(seed); }

void Random::Initialize(int32_t seed) {
  // Each word from the one before through the Knuth multiplier, so every
  // seed, 0 included, gives a non-zero state.
  _state.seed = seed;
  uint32_t w = static_cast<uint32_t>(seed);
  for (uint32_t& word : _state.words) {
    word = w;
    w = w * 1812433253u + 1u;
  }
}

uint32_t Random::NextBits() {
  auto& s = _state.words;
  uint32_t t = s[0] ^ (s[0] << 11);
  s[0] = s[1];
  s[1] = s[2];
  s[2] = s[3];
  s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
  return s[3];
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int32_t>(minInclusive + static_cast<int64_t>(NextBits() % span));
}

float Random::Unit() {
  // 23 bits over 2^23 - 1 steps, so 0 and 1 are both reachable.
  return static_cast<float>(NextBits() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive < minInclusive) return minInclusive;
  const float t = Unit();
  // This form gives exactly min at 0 and exactly max at 1.
  return std::clamp((1.0f - t) * minInclusive + t * maxInclusive, minInclusive, maxInclusive);
}

Vector2 Random::PointInUnitCircle() {
  const float angle = Unit() * 2.0f * std::numbers::pi_v<float>;
  const float radius = std::sqrt(Unit());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace engine
