#pragma once
// Moves its own object after the target's position on the selected axes,
// smoothed by the engine's smooth-damp on scaled time, optionally only while
// the target moves forward along its own axis, and through the clamp
// component on the same object when there is one.
//
// Thread: main thread only.

#include "characters/AxisBoolean.h"
#include "characters/camera/BaseCameraComponent.h"

namespace vesk {

class BaseCameraClampPosition;

class BaseCameraFollowPosition : public BaseCameraComponent {
 public:
  // Hold still while the target is not moving forward of the last followed point.
  bool onlyForward = false;
  AxisBoolean followAxis{true, true, true};
  engine::Vector3 offset;
  // Turn `offset` by the target's rotation.
  bool offsetRelative = false;
  // Smooth each axis with its own time of `smoothTimes` (given in the target's axes).
  bool separateAxis = false;
  float smoothTime = 0.2f;
  engine::Vector3 smoothTimes{0.2f, 0.2f, 0.2f};

  static void DeclareFields(engine::FieldListBuilder& f);

  void ResetComponent() override;
  virtual void FollowPosition();
  // The object's position with each followed axis taken from the target
  // (plus offset). Side effect: remembers the target position for
  // IsTargetMovingForward.
  virtual engine::Vector3 GetFollowPosition();
  // The clamp component's result, or `position` without one.
  virtual engine::Vector3 GetClampedPosition(const engine::Vector3& position);
  // True without a target; else whether the target's displacement since the
  // last followed frame points forward (z > 0) in the target's axes.
  virtual bool IsTargetMovingForward();

 protected:
  void Wake() override;
  void Update() override;

  engine::Vector3 _velocity;
  engine::Vector3 _previousPosition;
  engine::Vector3 _initialPosition;
  engine::Handle<BaseCameraClampPosition> _clampPosition;
};

}  // namespace vesk
