#pragma once
// A tween of a rotation read and written as a quaternion, toward Euler angles
// in degrees, in one of the four RotateKind modes. Speed-based rotations take
// degrees per second. Owned by the TweenManager; main thread only.

#include <functional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/RotateKind.h"
#include "engine/tween/TweenBase.h"

namespace engine {

class RotationTween : public TweenBase {
 public:
  using Getter = std::function<Quaternion()>;
  using Setter = std::function<void(const Quaternion&)>;

  RotationTween(TweenManager& manager, Getter getter, Setter setter, const Vector3& endEuler, float duration,
                RotateKind mode);

  // Runs from `endEuler` (added to the current angles when `relative`) to the
  // current rotation, which it shows at once.
  bool ApplyFrom(bool relative) override;

 protected:
  void Startup() override;
  void Render(int fromLoop, float fromPos, int toLoop, float toPos, bool forward, bool callbacks) override;

 private:
  Quaternion At(float fraction) const;
  void Write(const Quaternion& q);

  Getter _getter;
  Setter _setter;
  Vector3 _endEuler;
  RotateKind _mode;
  Quaternion _startRotation;
  Quaternion _endRotation;  // Fast mode
  Vector3 _startEuler;
  Vector3 _deltaEuler;  // FastBeyond360 and the axis-add modes
  bool _fromSet = false;
};

}  // namespace engine
