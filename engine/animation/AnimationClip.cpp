/*
 * Stores keyframes per transform path and poses a hierarchy from them at a given time. AddKey and
 * AddEvent insert in time order, and both Length and SampleAnimation rely on that order instead of
 * sorting. SampleAnimation maps the time into the clip, finds the two keys around it for each
 * curve and writes the blended pose into the transform.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Walks one child name per step: "a/b" finds child a of the root, then b below it. An empty path
// names the root itself, and a missing child ends the walk with null.
Transform* FindPath(Transform& root, std::string_view path) {
  Transform* current = &root;
  while (!path.empty() && current != nullptr) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    current = current->Find(name);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return current;
}

}  // namespace

float AnimationClip::Length() const {
  float last = 0.0f;
  for (const TransformCurve& curve : curves) {
    // Reads only the last key of each curve, which is the latest one because keys are in time
    // order.
    if (!curve.keys.empty()) last = std::max(last, curve.keys.back().time);
  }
  return std::max(last, frameLength);
}

void AnimationClip::AddKey(const std::string& path, const TransformKeyframe& key) {
  auto curve = std::find_if(curves.begin(), curves.end(), [&](const TransformCurve& c) { return c.path == path; });
  if (curve == curves.end()) {
    curves.push_back(TransformCurve{path});
    curve = curves.end() - 1;
  }
  // A key with an already used time goes after the existing one. Sampling at exactly that time
  // then uses the newer key, which gives an instant jump.
  auto at = std::upper_bound(curve->keys.begin(), curve->keys.end(), key.time,
                             [](float t, const TransformKeyframe& k) { return t < k.time; });
  curve->keys.insert(at, key);
}

void AnimationClip::AddEvent(const AnimationEvent& event) {
  auto at = std::upper_bound(events.begin(), events.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events.insert(at, event);
}

void AnimationClip::SampleAnimation(Transform& root, float seconds) const {
  const float length = Length();
  float t = seconds;
  if (loop && length > 0.0f) {
    // With a length of 2, 5 seconds sample at 1. A time of -0.5 leaves the remainder -0.5 and
    // becomes 1.5, and 4 seconds give 0, which is moved to 2 below.
    t = std::fmod(seconds, length);
    if (t < 0.0f) t += length;
    // The end of a whole cycle shows the last key, not the first.
    if (t == 0.0f && seconds > 0.0f) t = length;
  }
  for (const TransformCurve& curve : curves) {
    if (curve.keys.empty()) continue;
    Transform* target = FindPath(root, curve.path);
    if (target == nullptr) continue;
    const auto& keys = curve.keys;
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const TransformKeyframe& k) { return v < k.time; });
    TransformKeyframe pose;
    if (next == keys.begin()) {
      pose = keys.front();
    } else if (next == keys.end()) {
      pose = keys.back();
    } else {
      const TransformKeyframe& a = *(next - 1);
      const TransformKeyframe& b = *next;
      const float span = b.time - a.time;
      // The search leaves a.time <= t < b.time. With keys at 1 and 3 and t at 1.5, u is 0.25.
      const float u = span > 0.0f ? (t - a.time) / span : 1.0f;
      pose.localPosition = Vector3::LerpUnclamped(a.localPosition, b.localPosition, u);
      pose.localRotation = Quaternion::Slerp(a.localRotation, b.localRotation, u);
      pose.localScale = Vector3::LerpUnclamped(a.localScale, b.localScale, u);
    }
    // Channels the curve does not animate are left alone, so other code can drive them.
    if (curve.position) target->SetLocalPosition(pose.localPosition);
    if (curve.rotation) target->SetLocalRotation(pose.localRotation);
    if (curve.scale) target->SetLocalScale(pose.localScale);
  }
}

}  // namespace engine
