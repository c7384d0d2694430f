/*
 * Launches the body upward once for each accepted call to Jump, made from code or by the touch
 * event bound at start. Jump first marks both the character and the grounded state as Jumping,
 * then changes the velocity, plays the feedback for a player's character and invokes the callback
 * last. The gravity ability cached at start supplies the extra pull that the launch speed has to
 * overcome.
 */
#include "characters/movement/BaseJumpAbility.h"

#include "characters/BaseCharacterController.h"
#include "characters/BaseInputs.h"
#include "characters/movement/BaseGravityAbility.h"
#include "feedback/FeedbackDispatcher.h"
#include "feedback/FeedbackRuntimeObject.h"
#include "feedback/ParticleEffectsData.h"
#include "framework/VeskUtilities.h"
#include "variables/VeskEvent.h"

namespace vesk {

void BaseJumpAbility::DeclareFields(engine::FieldListBuilder& f) {
  BaseAbility::DeclareFields(f);
  f.Add("jumpHeight", &BaseJumpAbility::jumpHeight);
  f.Add("resetVelocity", &BaseJumpAbility::resetVelocity);
  f.Add("jumpOnTouchDown", &BaseJumpAbility::jumpOnTouchDown);
}

void BaseJumpAbility::Start() {
  BaseAbility::Start();
  _gravityAbility = GetComponent<BaseGravityAbility>();
  // The flag is read only here, so changing jumpOnTouchDown after the start neither binds nor
  // unbinds the listener.
  if (BaseInputs* source = inputs(); source != nullptr && jumpOnTouchDown) {
    source->onTouchBegan().BindListener(this, &BaseJumpAbility::Jump);
  }
}

void BaseJumpAbility::Jump() {
  // The gate is the character state, not the grounded state. BaseGroundedAbility reopens it by
  // turning Jumping back into Idle on landing.
  if (!CanExecute() || _characterState() == CharacterState::Jumping) return;
  _characterState(CharacterState::Jumping);
  _groundedState(GroundedState::Jumping);
  engine::Rigidbody* body = _rigidbody.Get();
  // The launch is added to the current velocity, so a body falling at 3 units per second would
  // lose 3 from its launch speed without this reset.
  if (resetVelocity) {
    engine::Vector3 velocity = body->Velocity();
    velocity.y = 0;
    body->SetVelocity(velocity);
  }
  const BaseGravityAbility* gravityAbility = _gravityAbility.Get();
  // Read at each jump, so a changed or disabled gravity ability counts at once. Leaving its pull
  // out would make the jump fall short of jumpHeight.
  const float extraGravity = gravityAbility != nullptr && gravityAbility->Enabled() ? gravityAbility->gravity : 0.0f;
  body->AddForce(engine::Vector3::up * VeskUtilities::GetJumpForce(jumpHeight, extraGravity, 1, true),
                 engine::ForceMode::VelocityChange);

  const BaseCharacterController* controller = characterController();
  if (controller != nullptr && controller->isPlayer) {
    if (const auto feedback = FeedbackDispatcher::Execute("Jump")) {
      if (const auto particles = feedback->GetParticleData()) {
        const engine::Collider* collider = _collider.Get();
        const float height = collider != nullptr ? collider->GetBounds().extents.y : 0.0f;
        particles->SetPosition(GetTransform().Position() - engine::Vector3::up * height);
      }
    }
  }
  // Calling an empty std::function throws, hence the test.
  if (OnJump) OnJump();
}

}  // namespace vesk
