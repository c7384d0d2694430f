#pragma once
// A clip of keyframed transform poses. Between keys positions and scales
// are interpolated linearly and rotations spherically; before the first key
// and after the last the end key holds. The clip's length is its last key's
// time (at least `frameLength` when given a longer one by the designer).
// Looping clips wrap their time when sampled.
//
// Designer data (field list); engine-owned asset. Thread: main thread only.

#include <string>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/TransformCurve.h"
#include "engine/core/FieldList.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;

class AnimationClip final : public Object {
 public:
  explicit AnimationClip(std::string name = "AnimationClip") : Object(std::move(name)) {}

  bool loop = true;
  // A designer-set length in seconds; 0: the last key's time.
  float frameLength = 0.0f;
  std::vector<TransformCurve> curves;
  // Kept in time order by AddEvent; designer data should be in order too.
  std::vector<AnimationEvent> events;

  // Seconds; 0 for a clip without keys.
  float Length() const;
  // Adds a key to the curve of `path` (made when missing), kept in time order.
  void AddKey(const std::string& path, const TransformKeyframe& key);
  void AddEvent(const AnimationEvent& event);
  // Poses the transforms below `root` as the clip has them at `seconds`.
  // Paths that name no transform are skipped.
  void SampleAnimation(Transform& root, float seconds) const;

  static void DeclareFields(FieldListBuilder& f) {
    f.Add("loop", &AnimationClip::loop);
    f.Add("frameLength", &AnimationClip::frameLength);
    f.Add("curves", &AnimationClip::curves);
    f.Add("events", &AnimationClip::events);
  }
};

}  // namespace engine
