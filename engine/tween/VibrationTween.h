#pragma once
// Punch and shake of a 3-vector value (a position, Euler angles in degrees, a
// scale) around the value it has when the tween starts; both end exactly at
// that start value. The ease warps the time of the motion. Owned by the
// TweenManager; main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/TweenBase.h"

namespace engine {

class VibrationTween : public TweenBase {
 public:
  using Getter = std::function<Vector3()>;
  using Setter = std::function<void(const Vector3&)>;

  // Punch: swings `strength` away from the start and back, `vibrato`
  // half-swings that die out linearly; `elasticity` (0..1) scales the swings
  // to the other side of the start.
  static std::unique_ptr<VibrationTween> Punch(TweenManager& manager, Getter getter, Setter setter,
                                               const Vector3& strength, float duration, int vibrato,
                                               float elasticity);
  // Shake: `vibrato` moves between random offsets of up to `strength` per axis,
  // each turning away from the opposite of the previous direction by up to
  // `randomness` degrees (0..180); with `fadeOut` the offsets shrink to zero.
  // `seed` makes the motion repeatable.
  static std::unique_ptr<VibrationTween> Shake(TweenManager& manager, Getter getter, Setter setter,
                                               const Vector3& strength, float duration, int vibrato,
                                               float randomness, bool fadeOut, std::uint32_t seed);

  VibrationTween(TweenManager& manager, Getter getter, Setter setter, float duration);

  bool ApplySnapping(bool snapping) override {
    _snapping = snapping;
    return true;
  }
  // The offset from the start value at `fraction` (0..1) of the motion.
  Vector3 OffsetAt(float fraction) const;

 protected:
  void Startup() override;
  void Render(int fromLoop, float fromPos, int toLoop, float toPos, bool forward, bool callbacks) override;

 private:
  Getter _getter;
  Setter _setter;
  bool _isShake = false;
  Vector3 _strength;
  int _vibrato = 10;
  float _elasticity = 1.0f;
  std::vector<Vector3> _points;  // shake: offsets at evenly spaced times, first and last zero
  Vector3 _start;
  bool _snapping = false;
};

}  // namespace engine
