#pragma once
// Grounding detection. While Grounded, a ground ray that misses makes the
// character airborne; while airborne the state follows the vertical velocity
// every frame (Jumping rising, Falling otherwise), and a continuing contact
// with a walkable object whose ray hits lands it. The ray starts at the
// centre of the collider's world bounds and reaches just past its bottom.
//
// Thread: main thread only; frame hook and collision hook.

#include "characters/BaseAbility.h"
#include "engine/physics/CollisionListener.h"

namespace vesk {

class BaseGroundedAbility : public BaseAbility, public engine::CollisionListener {
 public:
  static constexpr const char* kMissingColliderText = "A collider is needed to use Grounded Ability";

  static void DeclareFields(engine::FieldListBuilder& f);

  // groundedState is Grounded.
  bool IsGrounded() const { return _groundedState() == GroundedState::Grounded; }
  // true: Grounded (OnGrounded on the edge; a Jumping character becomes
  // Idle); false: Jumping when rising, else Falling.
  virtual void SetGrounded(bool grounded);
  // For the player's character: the "Land" feedback, its particles at the feet.
  virtual void OnGrounded();

  void OnCollisionStay(const engine::Collision& collision) override;

 protected:
  void Start() override;
  void Update() override;

  // The ground ray against the walkable layers, triggers ignored.
  bool GroundRay() const;
  // Length added below the collider's bounds.
  float _groundRayLength = 0.1f;
};

}  // namespace vesk
