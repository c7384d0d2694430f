#pragma once
// One key of a curve as designer data carries it (the engine's curves have
// no field declaration of their own), with the conversions both ways.

#include <vector>

#include "engine/core/FieldList.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Keyframe.h"

namespace vesk {

struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;

  static void DeclareFields(engine::FieldListBuilder& f) {
    f.Add("time", &CurveKey::time);
    f.Add("value", &CurveKey::value);
    f.Add("inTangent", &CurveKey::inTangent);
    f.Add("outTangent", &CurveKey::outTangent);
  }

  static engine::AnimationCurve ToCurve(const std::vector<CurveKey>& keys) {
    std::vector<engine::Keyframe> frames;
    frames.reserve(keys.size());
    for (const CurveKey& key : keys) frames.emplace_back(key.time, key.value, key.inTangent, key.outTangent);
    engine::AnimationCurve curve;
    curve.SetKeys(frames);
    return curve;
  }
  static std::vector<CurveKey> FromCurve(const engine::AnimationCurve& curve) {
    std::vector<CurveKey> keys;
    for (const engine::Keyframe& frame : curve.keys()) {
      keys.push_back({frame.time, frame.value, frame.inTangent, frame.outTangent});
    }
    return keys;
  }
};

}  // namespace vesk
