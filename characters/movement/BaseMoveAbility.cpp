/*
 * Turns input into rigid body acceleration in two phases. The frame hook stores a direction in
 * _inputDirection; the physics step hands it to Move, which removes locked directions, scales the
 * rest to a goal speed, applies the acceleration needed to reach it, strips locked velocity and
 * updates the character state. Manual skips the stored direction and relies on outside calls to
 * Move. GetSpeed leaves its result in `movement`, which GetAcceleration reads to pick a limit, so
 * the two must run in that order.
 */
#include "characters/movement/BaseMoveAbility.h"

#include <cmath>

#include "characters/BaseCharacterController.h"
#include "characters/BaseInputs.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "framework/VeskUtilities.h"
#include "game/GameData.h"

namespace vesk {

namespace {

// Caps the magnitude of `value` at `limit`, keeping its sign.
float CapMagnitude(float value, float limit) {
  return std::fabs(value) > limit ? std::copysign(limit, value) : value;
}

// Zero stays 0, so a finger at rest gives no strafe.
float Sign(float value) { return value > 0 ? 1.0f : (value < 0 ? -1.0f : 0.0f); }

}  // namespace

void BaseMoveAbility::DeclareFields(engine::FieldListBuilder& f) {
  BaseAbility::DeclareFields(f);
  f.Add("moveType", &BaseMoveAbility::moveType);
  f.Add("forwardType", &BaseMoveAbility::forwardType);
  f.Add("inputType", &BaseMoveAbility::inputType);
  f.Add("inputSpace", &BaseMoveAbility::inputSpace);
  f.Add("inputAxis", &BaseMoveAbility::inputAxis);
  f.Add("ignoreYAxis", &BaseMoveAbility::ignoreYAxis);
  f.Add("lockFrontMovement", &BaseMoveAbility::lockFrontMovement);
  f.Add("lockLeftMovement", &BaseMoveAbility::lockLeftMovement);
  f.Add("lockRightMovement", &BaseMoveAbility::lockRightMovement);
  f.Add("lockBackMovement", &BaseMoveAbility::lockBackMovement);
  f.Add("speed", &BaseMoveAbility::speed);
  f.Add("useAcceleration", &BaseMoveAbility::useAcceleration);
  f.Add("acceleration", &BaseMoveAbility::acceleration);
  f.Add("useDeceleration", &BaseMoveAbility::useDeceleration);
  f.Add("deceleration", &BaseMoveAbility::deceleration);
  f.Add("speeds", &BaseMoveAbility::speeds);
  f.Add("useAccelerations", &BaseMoveAbility::useAccelerations);
  f.Add("accelerations", &BaseMoveAbility::accelerations);
  f.Add("useDecelerations", &BaseMoveAbility::useDecelerations);
  f.Add("decelerations", &BaseMoveAbility::decelerations);
  f.Add("movement", &BaseMoveAbility::movement);
  f.Add("movementOffset", &BaseMoveAbility::movementOffset);
}

void BaseMoveAbility::Start() {
  BaseAbility::Start();
  // The lookup is made for every move type, but only Joystick switches the found object on or
  // warns when there is none.
  _joystick = VeskUtilities::FindLoadedObjectOfType<engine::Joystick>(true);
  if (moveType != MoveType::Joystick) return;
  if (engine::Joystick* joystick = _joystick.Get()) {
    joystick->GetGameObject().SetActive(true);
  } else {
    engine::Log::Warning("No joystick found", this);
  }
}

// Each enabled period starts unstunned, even if the flag was still set when the ability was
// disabled.
void BaseMoveAbility::OnEnable() { _stunned = false; }

bool BaseMoveAbility::CanExecute() { return Enabled() && _characterController && _rigidbody && !_stunned; }

void BaseMoveAbility::Update() {
  const BaseInputs* source = inputs();
  const bool fingerDown = source != nullptr && source->touchDown();
  const bool forward =
      forwardType == ForwardType::Always || (forwardType == ForwardType::OnTouchDown && fingerDown);
  switch (moveType) {
    case MoveType::Forward:
      if (!forward) {
        _inputDirection = engine::Vector3{};
      } else {
        // ForceFor turns only local directions, so in world space the character's forward has to
        // be resolved here, while in local space the plain (0, 0, 1) is turned later.
        _inputDirection = inputSpace == InputSpace::World ? GetTransform().Forward() : engine::Vector3::forward;
      }
      break;
    case MoveType::Joystick:
      // Without a joystick the last direction stays in place.
      if (const engine::Joystick* joystick = _joystick.Get()) {
        _inputDirection = {joystick->Horizontal(), 0, joystick->Vertical()};
      }
      break;
    case MoveType::Strafe: {
      const float delta = source != nullptr ? source->touchDeltaPosition().x : 0.0f;
      // A drag of 0.02 screen widths gives 2 with Relative and 1 with Absolute. Absolute is
      // normalised again in GetSpeed, so strafing while going forward shares the speed between
      // both axes.
      const float x = inputType == InputType::Relative ? delta * kStrafeDeltaScale : Sign(delta);
      _inputDirection = {x, 0, forward ? 1.0f : 0.0f};
      break;
    }
    case MoveType::Manual:
      break;
  }
}

void BaseMoveAbility::FixedUpdate() {
  if (moveType != MoveType::Manual) Move(_inputDirection);
}

void BaseMoveAbility::Move(const engine::Vector3& direction) {
  if (!CanExecute()) return;
  // Braking runs the whole step with zero input instead of returning, since returning would let
  // the body coast on at its old velocity.
  const bool braking = !IsGamePlaying() || _characterState() == CharacterState::Dead;
  const engine::Vector3 input = braking ? engine::Vector3{} : direction;
  // Locks come before the speed scaling so that a blocked axis takes no share of it: with right
  // locked and Absolute input, (1, 0, 1) becomes (0, 0, 1) and moves forward at the full speed,
  // not at about 0.71 of it.
  const engine::Vector3 speedVector = GetSpeed(GetLockedDirections(input));
  _rigidbody->AddForce(GetForce(speedVector), engine::ForceMode::Acceleration);
  // The locked input only stops new pushes; this removes velocity the body already has toward a
  // locked side.
  LockVelocity();
  UpdateIdleOrRunning();
}

bool BaseMoveAbility::IsGamePlaying() const {
  const BaseGameData* data = gameData();
  if (data == nullptr) data = BaseGameData::Instance();
  // With no game data at all the game counts as not playing, so the body is braked.
  return data != nullptr && data->IsPlaying();
}

void BaseMoveAbility::UpdateIdleOrRunning() {
  const BaseCharacterController* controller = _characterController.Get();
  // A jump keeps its state; so does a death, which no movement undoes.
  if (controller == nullptr || controller->characterState == CharacterState::Jumping ||
      controller->characterState == CharacterState::Dead) {
    return;
  }
  // A speed of exactly kRunningSpeed already counts as Running.
  _characterState(controller->speed < kRunningSpeed ? CharacterState::Idle : CharacterState::Running);
}

engine::Vector3 BaseMoveAbility::GetLockedDirections(const engine::Vector3& direction) {
  engine::Vector3 result = direction;
  // Only the component pointing at a locked side is dropped, so a character beyond a limit can
  // still move back.
  if ((result.x > 0 && lockRightMovement) || (result.x < 0 && lockLeftMovement)) result.x = 0;
  if ((result.z > 0 && lockFrontMovement) || (result.z < 0 && lockBackMovement)) result.z = 0;
  return result;
}

engine::Vector3 BaseMoveAbility::GetSpeed(const engine::Vector3& direction) {
  engine::Vector3 result = inputType == InputType::Absolute ? direction.normalized() : direction;
  result = inputAxis == InputAxis::Unique ? result * speed : engine::Vector3::Scale(result, speeds);
  // Stored for GetAcceleration, where a zero here means that the input was released and the
  // deceleration limit applies.
  movement = result;
  return result;
}

engine::Vector3 BaseMoveAbility::ForceFor(const engine::Vector3& speedVector, const engine::Rigidbody& body) {
  // movementOffset is added to the goal after this rotation, so it is a velocity in world axes
  // whatever the input space.
  const engine::Vector3 goal = UsesLocalAxes() ? GetTransform().Rotation() * speedVector : speedVector;
  const float step = static_cast<float>(engine::Time::Current().FixedDeltaTime());
  // Dividing the velocity gap by the step length gives the acceleration that closes it in one
  // step: a goal of 5, a velocity of 3 and a step of 0.02 s ask for 100 units per second squared.
  engine::Vector3 wanted = GetAcceleration((movementOffset + goal - body.Velocity()) / step);
  // With a flat goal the vertical part would cancel falls and jumps, so it is removed here and
  // left to other forces.
  if (ignoreYAxis) wanted.y = 0;
  return wanted;
}

engine::Vector3 BaseMoveAbility::GetForce(const engine::Vector3& speedVector) {
  const engine::Rigidbody* body = _rigidbody.Get();
  return body != nullptr ? ForceFor(speedVector, *body) : engine::Vector3{};
}

engine::Vector3 BaseMoveAbility::GetAcceleration(const engine::Vector3& wanted) {
  if (inputAxis == InputAxis::Unique) {
    const bool moving = movement != engine::Vector3{};
    // The limit spreads the change over several steps: a wanted 100 capped at 10 gains 0.2 units
    // per second in a step of 0.02 s. With the matching flag off the goal is reached uncapped.
    if (moving && useAcceleration) return engine::Vector3::ClampMagnitude(wanted, acceleration);
    if (!moving && useDeceleration) return engine::Vector3::ClampMagnitude(wanted, deceleration);
    return wanted;
  }
  if (!useAccelerations && !useDecelerations) return wanted;
  const engine::Quaternion rotation = UsesLocalAxes() ? GetTransform().Rotation() : engine::Quaternion::identity;
  // The limits and `movement` are per input axis, so the world acceleration is turned into those
  // axes for capping and back again at the end. For joystick or world input the rotation is the
  // identity.
  engine::Vector3 local = engine::Quaternion::Inverse(rotation) * wanted;
  const auto cap = [this](float value, float moved, float accelerationLimit, float decelerationLimit) {
    // Each axis chooses for itself: while strafing with forward released, x falls under
    // accelerations and z under decelerations. An axis whose flag is off passes through unchanged.
    if (moved != 0 && useAccelerations) return CapMagnitude(value, accelerationLimit);
    if (moved == 0 && useDecelerations) return CapMagnitude(value, decelerationLimit);
    return value;
  };
  local.x = cap(local.x, movement.x, accelerations.x, decelerations.x);
  local.y = cap(local.y, movement.y, accelerations.y, decelerations.y);
  local.z = cap(local.z, movement.z, accelerations.z, decelerations.z);
  return rotation * local;
}

void BaseMoveAbility::LockVelocity() {
  engine::Rigidbody* body = _rigidbody.Get();
  if (body == nullptr) return;
  const engine::Quaternion rotation = GetTransform().Rotation();
  // The body's velocity is in world axes and the locks are tested in the character's, so it is
  // turned in here and turned back when written.
  engine::Vector3 local = engine::Quaternion::Inverse(rotation) * body->Velocity();
  if ((local.x > 0 && lockRightMovement) || (local.x < 0 && lockLeftMovement)) local.x = 0;
  if ((local.z > 0 && lockFrontMovement) || (local.z < 0 && lockBackMovement)) local.z = 0;
  body->SetVelocity(rotation * local);
}

void BaseMoveAbility::Stun(float duration) { StartRoutine(StunRoutine(duration)); }

engine::Routine BaseMoveAbility::StunRoutine(float duration) {
  // CanExecute tests this flag, so a stunned character gets no force from Move and is not braked
  // either; its body keeps whatever motion it has.
  _stunned = true;
  co_await engine::WaitForSeconds{duration};
  _stunned = false;
}

}  // namespace vesk
