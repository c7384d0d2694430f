/*
 * Builds, edits and evaluates a keyed curve. SetKeys and AddKey keep _keys in strictly ascending
 * order of finite times, the first by filtering, sorting and removing duplicates, the second by
 * inserting where a binary search points. Evaluate depends on that order: it bisects the keys and
 * divides by the time between two neighbours. The factory functions go through the constructors
 * and so through SetKeys.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// The slope between two keys; 0 when they share a time.
float Secant(const Keyframe& a, const Keyframe& b) {
  const float dt = b.time - a.time;
  if (dt == 0.0f) return 0.0f;
  const float slope = (b.value - a.value) / dt;
  // A tiny time gap can overflow the division, and key values may themselves be infinite or NaN; a
  // flat slope replaces such results.
  return std::isfinite(slope) ? slope : 0.0f;
}

}  // namespace

AnimationCurve::AnimationCurve(std::span<const Keyframe> keys) { SetKeys(keys); }

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::span<const Keyframe>(keys.begin(), keys.size())) {}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would divide by zero below, so the curve becomes one key at valueStart and
  // valueEnd is not used.
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  // From (0, 1) to (2, 5) the slope is 2, and Evaluate(1) adds 0.5 + 0.5 + 2.5 - 0.5 = 3, the
  // midpoint of the line.
  const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return Linear(timeStart, value, timeEnd, value);
}

void AnimationCurve::SetKeys(std::span<const Keyframe> keys) {
  _keys.clear();
  // Filtering comes before the sort because a NaN time would break the ordering the sort requires.
  for (const Keyframe& key : keys)
    if (std::isfinite(key.time)) _keys.push_back(key);
  // The sort is stable and std::unique keeps the first of each run, so of several keys at one time
  // the one given first survives.
  std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  _keys.erase(std::unique(_keys.begin(), _keys.end(),
                          [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
              _keys.end());
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0.0f;
  if (!(time > _keys.front().time)) return _keys.front().value;  // NaN included
  // After these exits, time lies strictly between the first and last key, so both next and next -
  // 1 below are valid keys.
  if (time >= _keys.back().time) return _keys.back().value;
  // First key strictly after `time`; the segment starts one before it.
  const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  const float dt = b.time - a.time;
  const float s = (time - a.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Cubic Hermite weights: at s = 0 only h00 is nonzero and at s = 1 only h01, so the curve passes
  // through both keys. Tangents are slopes per unit of time, hence the factor dt on their terms.
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  if (!std::isfinite(key.time)) return -1;
  // Finds the first key not earlier than the new one, so a single comparison detects a duplicate
  // time. With keys at 0, 1 and 3, adding 2 returns index 2 and shifts the key at 3 to index 3.
  const auto at = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                                   [](const Keyframe& k, float t) { return k.time < t; });
  if (at != _keys.end() && at->time == key.time) return -1;
  const auto index = at - _keys.begin();
  _keys.insert(at, key);
  return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value) {
  const int index = AddKey(Keyframe(time, value));
  // Smoothing has to follow the insertion, since it reads the neighbours of the key at its final
  // index.
  if (index >= 0) SmoothTangents(index, 0.0f);
  return index;
}

bool AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return false;
  _keys.erase(_keys.begin() + index);
  return true;
}

void AnimationCurve::SmoothTangents(int index, float weight) {
  if (index < 0 || index >= length()) return;
  const int count = length();
  Keyframe& key = _keys[static_cast<size_t>(index)];
  float slope = 0.0f;
  if (count > 1) {
    if (index == 0) {
      slope = Secant(key, _keys[1]);
    } else if (index == count - 1) {
      slope = Secant(_keys[static_cast<size_t>(index - 1)], key);
    } else {
      const float w = Mathf::Clamp(weight, -1.0f, 1.0f);
      const float in = Secant(_keys[static_cast<size_t>(index - 1)], key);
      const float out = Secant(key, _keys[static_cast<size_t>(index + 1)]);
      // With in = 2 and out = 4, w = 0 gives 1 + 2 = 3, and w = 0.5 gives 0.5 + 3 = 3.5.
      slope = 0.5f * (1.0f - w) * in + 0.5f * (1.0f + w) * out;
    }
  }
  key.inTangent = slope;
  key.outTangent = slope;
}

// The reference points into _keys, so adding, removing or replacing keys can invalidate it.
const Keyframe& AnimationCurve::operator[](int index) const {
  assert(index >= 0 && index < length() && "AnimationCurve key index out of range");
  return _keys[static_cast<size_t>(index)];
}

}  // namespace engine
