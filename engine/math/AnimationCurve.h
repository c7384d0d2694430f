#pragma once
// A curve of float values over time made of cubic Hermite segments between
// keys. Keys are kept sorted by time, at most one key per time. Evaluation
// holds the first key's value before it and the last key's value after it; a
// curve without keys evaluates to 0. Not thread-safe for concurrent writes.

#include <span>
#include <vector>

#include "engine/math/Keyframe.h"

namespace engine {

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // The keys are sorted by time; of several keys at one time the first wins,
  // and keys at a non-finite time are dropped.
  explicit AnimationCurve(std::span<const Keyframe> keys);
  AnimationCurve(std::initializer_list<Keyframe> keys);

  // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // An ease in and out between the two points (flat tangents).
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // A constant value between the two times.
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  // The value at `time` (a NaN time reads the first key). Never infinite for
  // finite key values: a segment next to an infinite (or NaN) tangent is a
  // step that holds its left key's value.
  float Evaluate(float time) const;

  // Adds a key and returns its index, or -1 (and changes nothing) when a key
  // already sits at that time or the time is not finite. The two-argument form gives the new key
  // smooth tangents (SmoothTangents with weight 0); the neighbours keep
  // theirs.
  int AddKey(float time, float value);
  int AddKey(const Keyframe& key);
  // Removes the key at `index`; an index out of range changes nothing and
  // returns false.
  bool RemoveKey(int index);
  // Sets both tangents of key `index` to one slope, blending the secants to
  // its neighbours: weight 0 gives their mean, -1 the incoming secant alone
  // and +1 the outgoing one (values outside [-1, 1] are clamped). An end key
  // takes its only secant; a lone key gets 0. An index out of range changes
  // nothing.
  void SmoothTangents(int index, float weight);

  std::span<const Keyframe> keys() const { return _keys; }
  // Replaces every key (sorted as in the constructor).
  void SetKeys(std::span<const Keyframe> keys);
  int length() const { return static_cast<int>(_keys.size()); }
  // Asserts that `index` is in range.
  const Keyframe& operator[](int index) const;

 private:
  std::vector<Keyframe> _keys;
};

}  // namespace engine
