/*
 * Turns an ease kind and a time fraction into the fraction of change to apply. Evaluate clamps the
 * time before it picks a formula, so the helpers above it receive a time from 0 to 1, never NaN.
 * Many kinds come in threes: Out is In mirrored, and InOut joins a half-size In to a half-size Out
 * at 0.5. Nothing is stored between calls.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kTwoPi = 2.0f * kPi;

// Four parabolas with the same steepness, 7.5625 = 2.75 * 2.75, so the first reaches 1 at t = 1 /
// 2.75. Each later one is centred on its own span and lifted so that it touches 1 at both edges.
// For t = 0.5 the second applies: the shifted t is about -0.04545, giving 0.015625 + 0.75 =
// 0.765625.
float OutBounce(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// Elastic phase shift for amplitude `a` and period `p`; raises a below 1 to 1,
// where asin(1 / a) would not exist.
float ElasticShift(float& a, float p) {
  // The negated test also catches a NaN amplitude. A quarter period is what the formula below
  // gives for a = 1.
  if (!(a >= 1.0f)) {
    a = 1.0f;
    return p / 4.0f;
  }
  // Chosen so that a * sin(s * kTwoPi / p) is 1, which makes the elastic curves meet their start
  // or end value whatever the amplitude.
  return p / kTwoPi * std::asin(1.0f / a);
}

float InElastic(float t, float a, float p) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  // Only an exact 0 is replaced, since it would divide by zero below; a negative period goes
  // through.
  if (p == 0.0f) p = 0.3f;
  const float s = ElasticShift(a, p);
  t -= 1.0f;
  return -(a * std::exp2(10.0f * t) * std::sin((t - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  if (p == 0.0f) p = 0.3f;
  const float s = ElasticShift(a, p);
  return a * std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}

float InOutElastic(float t, float a, float p) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  if (p == 0.0f) p = 0.3f * 1.5f;
  const float s = ElasticShift(a, p);
  t = t * 2.0f - 1.0f;
  // At the middle t is 0 and the sine term is -1, so both halves meet at 0.5.
  if (t < 0.0f) return -0.5f * (a * std::exp2(10.0f * t) * std::sin((t - s) * kTwoPi / p));
  return a * std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / p) * 0.5f + 1.0f;
}

// The Flash eases: `flashes` half-waves between the start (0) and the end (1),
// rising first, so an odd count ends on the end value and an even count back
// on the start value. The time is warped first (In: the flashes speed up, Out:
// they slow down). A positive `decay` narrows the swing toward the end value as
// time goes on, a negative one toward the start value; at 1 the last moment has
// no swing left.
float FlashEase(EaseKind kind, float t, float flashes, float decay) {
  float u = t;
  switch (kind) {
    case EaseKind::InFlash: u = t * t; break;
    case EaseKind::OutFlash: u = 1.0f - (1.0f - t) * (1.0f - t); break;
    case EaseKind::InOutFlash:
      u = t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
      break;
    default: break;
  }
  // The sign of the count is dropped, and the clamp comes before the cast because converting an
  // out-of-range float to int is undefined.
  const float rounded = std::isfinite(flashes) ? std::round(std::fabs(flashes)) : 1.0f;
  const int n = static_cast<int>(std::clamp(rounded, 1.0f, 100000.0f));
  const float x = u * static_cast<float>(n);
  // At u = 1, x equals n; holding k at n - 1 finishes the last half-wave instead of starting
  // another. With 4 flashes and u = 0.3, x is 1.2, so k = 1, f = 0.2 and the falling wave is 0.8.
  // A decay of 0.5 then gives 1 - 0.2 * 0.85 = 0.83, and -0.5 gives 0.8 * 0.85 = 0.68.
  const int k = std::min(static_cast<int>(std::floor(x)), n - 1);
  const float f = x - static_cast<float>(k);
  const float wave = (k % 2 == 0) ? f : 1.0f - f;
  const float d = std::isfinite(decay) ? std::clamp(decay, -1.0f, 1.0f) : 0.0f;
  const float envelope = 1.0f - std::fabs(d) * u;
  if (d >= 0.0f) return 1.0f - (1.0f - wave) * envelope;
  return wave * envelope;
}

}  // namespace

float Ease::Evaluate(EaseKind kind, float t, float overshootOrAmplitude, float period) {
  if (!(t > 0.0f)) t = 0.0f;  // also maps NaN to 0
  if (t > 1.0f) t = 1.0f;
  const float s = overshootOrAmplitude;
  switch (kind) {
    case EaseKind::Unset:
      return Evaluate(DefaultKind, t, overshootOrAmplitude, period);
    case EaseKind::Linear:
    case EaseKind::INTERNAL_Custom:
      return t;
    case EaseKind::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case EaseKind::OutSine: return std::sin(t * kPi / 2.0f);
    case EaseKind::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case EaseKind::InQuad: return t * t;
    case EaseKind::OutQuad: return -t * (t - 2.0f);
    case EaseKind::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case EaseKind::InCubic: return t * t * t;
    case EaseKind::OutCubic: {
      const float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case EaseKind::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u + 1.0f;
    }
    case EaseKind::InQuart: return t * t * t * t;
    case EaseKind::OutQuart: {
      const float u = t - 1.0f;
      return 1.0f - u * u * u * u;
    }
    case EaseKind::InOutQuart: {
      if (t < 0.5f) return 8.0f * t * t * t * t;
      const float u = 2.0f * t - 2.0f;
      return 1.0f - 0.5f * u * u * u * u;
    }
    case EaseKind::InQuint: return t * t * t * t * t;
    case EaseKind::OutQuint: {
      const float u = t - 1.0f;
      return u * u * u * u * u + 1.0f;
    }
    case EaseKind::InOutQuint: {
      if (t < 0.5f) return 16.0f * t * t * t * t * t;
      const float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u * u * u + 1.0f;
    }
    // Without the exact case, t = 0 would give 2^-10, a visible offset of about 0.001 at the
    // start.
    case EaseKind::InExpo: return t == 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
    case EaseKind::OutExpo: return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
    case EaseKind::InOutExpo:
      if (t == 0.0f) return 0.0f;
      if (t == 1.0f) return 1.0f;
      if (t < 0.5f) return 0.5f * std::exp2(10.0f * (2.0f * t - 1.0f));
      return 0.5f * (2.0f - std::exp2(-10.0f * (2.0f * t - 1.0f)));
    case EaseKind::InCirc: return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case EaseKind::OutCirc: {
      const float u = t - 1.0f;
      return std::sqrt(std::max(0.0f, 1.0f - u * u));
    }
    case EaseKind::InOutCirc: {
      if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t)));
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (std::sqrt(std::max(0.0f, 1.0f - u * u)) + 1.0f);
    }
    case EaseKind::InElastic: return InElastic(t, s, period);
    case EaseKind::OutElastic: return OutElastic(t, s, period);
    case EaseKind::InOutElastic: return InOutElastic(t, s, period);
    case EaseKind::InBack: return t * t * ((s + 1.0f) * t - s);
    case EaseKind::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case EaseKind::InOutBack: {
      // Each half is scaled by 0.5, which would also halve the overshoot. At the default 1.70158,
      // k is about 2.595; its dip of about 0.2 is halved to about 0.1, the same as InBack's.
      const float k = s * 1.525f;
      float u = t * 2.0f;
      if (u < 1.0f) return 0.5f * (u * u * ((k + 1.0f) * u - k));
      u -= 2.0f;
      return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
    }
    case EaseKind::InBounce: return InBounce(t);
    case EaseKind::OutBounce: return OutBounce(t);
    case EaseKind::InOutBounce:
      if (t < 0.5f) return InBounce(t * 2.0f) * 0.5f;
      return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
    case EaseKind::Flash:
    case EaseKind::InFlash:
    case EaseKind::OutFlash:
    case EaseKind::InOutFlash:
      return FlashEase(kind, t, s, period);
    // The full change applies at once, even at t = 0.
    case EaseKind::INTERNAL_Zero:
      return 1.0f;
  }
  // Reached by a number that matches no case. The recursion ends there because DefaultKind has its
  // own case.
  return Evaluate(DefaultKind, t);
}

}  // namespace engine
