/*
 * Moves a 3-vector around a start value, either by a damped sine wave or along a precomputed path
 * of offsets. The two factories fill in the parameters, and a shake draws its whole path there, so
 * rendering uses no random numbers. Startup captures the start value, and Render then adds the
 * offset for the eased fraction to it. Offsets never accumulate, so skipped or reversed time
 * leaves no drift.
 */
#include "engine/tween/VibrationTween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/tween/TweenValueOps.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// More moves than this in one punch or shake are not visible; it also bounds
// the storage a shake takes.
constexpr int kMaxVibrato = 1000;

// A small deterministic generator so a shake does not touch the engine's
// shared random state.
class ShakeRandom {
 public:
  // The state must not be zero: the xor shifts would then return zero forever.
  explicit ShakeRandom(std::uint32_t seed) : _state(seed != 0 ? seed : 0x9E3779B9u) {}
  float Next() {  // [0, 1)
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // Keeps 24 bits, which a float holds exactly, so the result cannot round up to 1.
    return static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
  }
  Vector3 Direction() {
    const float z = Next() * 2.0f - 1.0f;
    const float angle = Next() * 2.0f * kPi;
    // Rounding could make the difference slightly negative; the max keeps the square root from
    // giving NaN.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
  }

 private:
  std::uint32_t _state;
};

}  // namespace

VibrationTween::VibrationTween(TweenManager& manager, Getter getter, Setter setter, float duration)
    : TweenBase(manager), _getter(std::move(getter)), _setter(std::move(setter)) {
  // A negative or NaN duration fails the comparison and becomes 0.
  _duration = duration > 0.0f ? duration : 0.0f;
}

std::unique_ptr<VibrationTween> VibrationTween::Punch(TweenManager& manager, Getter getter, Setter setter,
                                                      const Vector3& strength, float duration, int vibrato,
                                                      float elasticity) {
  auto tween = std::make_unique<VibrationTween>(manager, std::move(getter), std::move(setter), duration);
  tween->_strength = strength;
  tween->_vibrato = std::clamp(vibrato, 1, kMaxVibrato);
  tween->_elasticity = std::isfinite(elasticity) ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f;
  return tween;
}

std::unique_ptr<VibrationTween> VibrationTween::Shake(TweenManager& manager, Getter getter, Setter setter,
                                                      const Vector3& strength, float duration, int vibrato,
                                                      float randomness, bool fadeOut, std::uint32_t seed) {
  auto tween = std::make_unique<VibrationTween>(manager, std::move(getter), std::move(setter), duration);
  tween->_isShake = true;
  tween->_strength = strength;
  const int moves = std::clamp(vibrato, 1, kMaxVibrato);
  tween->_vibrato = moves;
  // 0 degrees gives 0, an exact reversal on each move; 90 gives 0.5; 180 gives 1, a purely random
  // direction.
  const float turn = std::isfinite(randomness) ? std::clamp(randomness, 0.0f, 180.0f) / 180.0f : 0.5f;
  ShakeRandom random(seed);
  tween->_points.reserve(static_cast<size_t>(moves) + 1);
  tween->_points.push_back(Vector3::zero);
  Vector3 direction = random.Direction();
  for (int k = 1; k < moves; ++k) {
    if (k > 1) {
      Vector3 next = Vector3::LerpUnclamped(-direction, random.Direction(), turn);
      // The blend can nearly cancel out, and normalizing it would be meaningless, so the move then
      // simply reverses.
      direction = next.sqrMagnitude() > 1e-8f ? next.normalized() : -direction;
    }
    const float fade = fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(moves) : 1.0f;
    tween->_points.push_back(Vector3::Scale(direction, strength) * fade);
  }
  tween->_points.push_back(Vector3::zero);
  return tween;
}

Vector3 VibrationTween::OffsetAt(float fraction) const {
  const float t = std::clamp(fraction, 0.0f, 1.0f);
  if (_isShake) {
    const float x = t * static_cast<float>(_points.size() - 1);
    // With 10 moves, t = 0.25 gives x = 2.5, halfway between points 2 and 3. At t = 1 the min
    // keeps k + 1 in range; at least two points exist, so the subtraction cannot wrap.
    const size_t k = std::min(static_cast<size_t>(x), _points.size() - 2);
    return Vector3::LerpUnclamped(_points[k], _points[k + 1], x - static_cast<float>(k));
  }
  const float wave = std::sin(kPi * static_cast<float>(_vibrato) * t);
  const float swing = wave >= 0.0f ? wave : wave * _elasticity;
  // With vibrato 10 and elasticity 0.5, t = 0.05 gives 0.95 of the strength and t = 0.15 gives
  // -0.425.
  return _strength * (swing * (1.0f - t));
}

void VibrationTween::Startup() { _start = _getter ? _getter() : Vector3::zero; }

void VibrationTween::Render(int, float, int toLoop, float toPos, bool, bool) {
  float fraction;
  if (_duration > 0.0f) {
    fraction = TimelineAt(toLoop, toPos) / _duration;
  } else {
    fraction = 1.0f;
  }
  // The end of the motion is the start value itself, whatever the ease does.
  const Vector3 value = (fraction >= 1.0f || fraction <= 0.0f) ? _start : _start + OffsetAt(EvaluateEase(fraction));
  // Asked after the ease, since a custom curve is user code that may end the target.
  if (!_setter || !TargetAlive()) return;
  _setter(_snapping ? TweenSnap(value) : value);
}

}  // namespace engine
