#pragma once
// Scalar helpers in single precision, the way the game's code uses them.
// Angles are in degrees unless a name says radians. Every function is pure
// and may be called from any thread.

#include <cmath>
#include <limits>

namespace engine {

struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
  // The smallest positive float (a denormal).
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  // The shortest smooth time SmoothDamp accepts; shorter ones (0 included)
  // act as this one.
  static constexpr float MinSmoothTime = 0.0001f;

  static float Abs(float f) { return std::fabs(f); }
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  static float Sqrt(float f) { return std::sqrt(f); }
  static float Sin(float radians) { return std::sin(radians); }
  static float Cos(float radians) { return std::cos(radians); }
  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }
  // 1 for zero and positive values, -1 for negative ones.
  static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  // Clamp keeps `min` when value < min, else `max` when value > max; NaN
  // passes through unchanged.
  static float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
  }
  static int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
  }
  static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  // `t` is clamped to [0, 1].
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
  static float InverseLerp(float a, float b, float value);
  // Interpolates the short way round the circle; the result is not wrapped.
  static float LerpAngle(float a, float b, float t);

  // Wraps t into [0, length].
  static float Repeat(float t, float length);
  // Goes 0 -> length -> 0 as t grows.
  static float PingPong(float t, float length);

  static float MoveTowards(float current, float target, float maxDelta);
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  // The shortest signed difference target - current, in (-180, 180].
  static float DeltaAngle(float current, float target);

  // Equal within a relative tolerance of 1e-6 (and a tiny absolute one near 0).
  static bool Approximately(float a, float b);
  // Hermite ease between from and to; t clamped to [0, 1].
  static float SmoothStep(float from, float to, float t);

  // One step of a critically damped spring toward `target` (the common cubic
  // approximation of the exponential). `currentVelocity` is the caller's
  // state (units per second), read and written. `smoothTime` is roughly the
  // time to reach the target, in seconds, never below MinSmoothTime;
  // `maxSpeed` caps the speed (Infinity for none); `deltaTime` is the step in
  // seconds. The result never passes the target: on reaching it the velocity
  // becomes 0. A step of 0 seconds leaves the value where it is and never
  // makes the velocity NaN.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed, float deltaTime);
  // SmoothDamp toward the target angle reached the short way round (through
  // DeltaAngle); the result is not wrapped into [0, 360).
  static float SmoothDampAngle(float current, float target, float& currentVelocity,
                               float smoothTime, float maxSpeed, float deltaTime);
};

}  // namespace engine
