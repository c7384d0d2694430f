#pragma once
// Moves a character's rigid body toward a goal velocity: straight forward,
// by the on-screen joystick, by horizontal strafing from touch drags, or by a
// direction given from outside (Manual). Each physics step asks for the
// acceleration that reaches `movementOffset` + the speed-scaled input in one
// step (mass ignored), optionally capped, with per-direction locks that the
// clamp abilities set. While the game is not playing or the character is
// dead the goal is `movementOffset` alone, so the body is braked toward it.
//
// Thread: main thread only; input in the frame hook, forces in the physics step.

#include <cstdint>

#include "characters/BaseAbility.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Joystick.h"

namespace vesk {

class BaseMoveAbility : public BaseAbility {
 public:
  enum class MoveType : std::int32_t { Forward = 0, Joystick = 1, Strafe = 2, Manual = 3 };
  enum class ForwardType : std::int32_t { None = 0, OnTouchDown = 1, Always = 2 };
  // Absolute: the input direction is normalised; Relative: it keeps its length.
  enum class InputType : std::int32_t { Absolute = 0, Relative = 1 };
  // Local: directions in the character's axes; World: in world axes.
  enum class InputSpace : std::int32_t { Local = 0, World = 1 };
  // Unique: one speed and limit for all axes; Separated: one per axis.
  enum class InputAxis : std::int32_t { Unique = 0, Separated = 1 };

  // Horizontal touch deltas are in screen widths; Relative strafing scales them by this.
  static constexpr float kStrafeDeltaScale = 100.0f;
  // Planar speed (units per second) below which the character counts as Idle.
  static constexpr float kRunningSpeed = 0.5f;

  MoveType moveType = MoveType::Forward;
  ForwardType forwardType = ForwardType::OnTouchDown;
  InputType inputType = InputType::Relative;
  InputSpace inputSpace = InputSpace::Local;
  InputAxis inputAxis = InputAxis::Unique;
  // The vertical part of the force is always 0.
  bool ignoreYAxis = true;
  bool lockFrontMovement = false;
  bool lockLeftMovement = false;
  bool lockRightMovement = false;
  bool lockBackMovement = false;
  float speed = 5;
  bool useAcceleration = false;
  float acceleration = 10;
  bool useDeceleration = false;
  float deceleration = 10;
  engine::Vector3 speeds{5, 5, 5};
  bool useAccelerations = false;
  engine::Vector3 accelerations{10, 10, 10};
  bool useDecelerations = false;
  engine::Vector3 decelerations{10, 10, 10};
  // The speed-scaled input of the last step.
  engine::Vector3 movement;
  // A velocity added to every goal (written by the path ability).
  engine::Vector3 movementOffset;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Enabled, controller and rigid body present, not stunned (the playing and
  // dead tests happen inside Move).
  bool CanExecute() override;
  // One movement step toward `direction`; also the way to drive Manual.
  virtual void Move(const engine::Vector3& direction);
  // Does nothing for `duration` seconds of scaled game time.
  virtual void Stun(float duration);
  virtual engine::Vector3 GetLockedDirections(const engine::Vector3& direction);
  virtual void LockVelocity();
  // Normalised with Absolute, then scaled by speed (Unique) or speeds (Separated).
  virtual engine::Vector3 GetSpeed(const engine::Vector3& direction);
  virtual engine::Vector3 GetForce(const engine::Vector3& speedVector);
  virtual engine::Vector3 GetAcceleration(const engine::Vector3& wanted);

  bool IsStunned() const { return _stunned; }
  const engine::Vector3& InputDirection() const { return _inputDirection; }

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;

  // The acceleration that brings `body` from its velocity to offset +
  // `speedVector` (turned by the ability's axes when local) in one step.
  engine::Vector3 ForceFor(const engine::Vector3& speedVector, const engine::Rigidbody& body);
  // Whether directions are turned from the character's axes.
  bool UsesLocalAxes() const { return inputSpace == InputSpace::Local && moveType != MoveType::Joystick; }
  void UpdateIdleOrRunning();
  // The game is playing: by the character's game data, or by the global one
  // for an ability without a character of its own (a crowd's leader).
  bool IsGamePlaying() const;

  engine::Handle<engine::Joystick> _joystick;
  engine::Vector3 _inputDirection;
  bool _stunned = false;

 private:
  engine::Routine StunRoutine(float duration);
};

}  // namespace vesk
