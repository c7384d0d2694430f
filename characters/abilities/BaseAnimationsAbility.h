#pragma once
// Feeds the diver's animator with its state every frame: "Velocity" (the
// body's speed without the ignored axes, at least `minVelocity`),
// "Grounded" and "Dead". A parameter the animator lacks is skipped; at start
// each missing one is reported once as an information line, and the clip
// playing on layer 0 restarts at a random time so divers do not move in step.
//
// Thread: main thread only.

#include "characters/AxisBoolean.h"
#include "characters/BaseAbility.h"

namespace vesk {

class BaseAnimationsAbility : public BaseAbility {
 public:
  // Floor of "Velocity", m/s.
  float minVelocity = 0.49f;
  // Velocity axes left out of the speed.
  AxisBoolean velocityIgnoreAxis{false, true, false};

  static void DeclareFields(engine::FieldListBuilder& f) {
    BaseAbility::DeclareFields(f);
    f.Add("minVelocity", &BaseAnimationsAbility::minVelocity);
    f.Add("velocityIgnoreAxis", &BaseAnimationsAbility::velocityIgnoreAxis);
  }

  virtual void CheckAnimatorParameters();
  // Nothing while disabled or without a controller, an animator or a rigid body.
  virtual void SetAnimations();
  // The body's velocity with the ignored axes set to 0.
  engine::Vector3 GetVelocity() const;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace vesk
