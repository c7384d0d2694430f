/*
 * Adds a constant downward acceleration to the body in each physics step that passes the ability,
 * body and ground tests.
 */
#include "characters/movement/BaseGravityAbility.h"

namespace vesk {

void BaseGravityAbility::DeclareFields(engine::FieldListBuilder& f) {
  BaseAbility::DeclareFields(f);
  f.Add("gravity", &BaseGravityAbility::gravity);
  f.Add("stopWhenGrounded", &BaseGravityAbility::stopWhenGrounded);
}

void BaseGravityAbility::FixedUpdate() {
  if (!CanExecute()) return;
  engine::Rigidbody* body = _rigidbody.Get();
  if (body == nullptr || !body->UseGravity()) return;
  if (stopWhenGrounded && _groundedState() == GroundedState::Grounded) return;
  // With gravity 20 and a step of 0.02 s, this adds 0.4 units per second of downward speed.
  body->AddForce(engine::Vector3::down * gravity, engine::ForceMode::Acceleration);
}

}  // namespace vesk
