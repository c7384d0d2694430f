#pragma once
// The ease functions: map the elapsed fraction of a loop (0 to 1) to the
// fraction of the change applied. Pure functions, any thread.

#include "engine/tween/EaseKind.h"

namespace engine {

class Ease {
 public:
  // Default overshoot of the Back eases.
  static constexpr float DefaultOvershoot = 1.70158f;
  // Default amplitude of the Elastic eases.
  static constexpr float DefaultAmplitude = 1.70158f;
  // Default period; 0 means each ease's own natural period (Elastic: 0.3, or
  // 0.45 for InOutElastic).
  static constexpr float DefaultPeriod = 0.0f;
  // The ease a tween gets when none is set, and what `Unset` stands for.
  static constexpr EaseKind DefaultKind = EaseKind::OutQuad;

  // `t` is clamped to [0, 1]. `overshootOrAmplitude` is the overshoot of the
  // Back eases, the amplitude of the Elastic eases and the number of flashes of
  // the Flash eases; `period` is the Elastic period (a fraction of the
  // duration, 0 or negative allowed) and the Flash decay (-1 to 1). Every result
  // is finite for finite arguments. `INTERNAL_Custom` has no curve here and
  // evaluates as Linear; tweens evaluate their own curve instead.
  static float Evaluate(EaseKind kind, float t, float overshootOrAmplitude = DefaultOvershoot,
                        float period = DefaultPeriod);

  static bool IsBack(EaseKind kind) { return kind >= EaseKind::InBack && kind <= EaseKind::InOutBack; }
  static bool IsElastic(EaseKind kind) {
    return kind >= EaseKind::InElastic && kind <= EaseKind::InOutElastic;
  }
  static bool IsFlash(EaseKind kind) { return kind >= EaseKind::Flash && kind <= EaseKind::InOutFlash; }
};

}  // namespace engine
