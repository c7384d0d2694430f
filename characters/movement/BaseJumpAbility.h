#pragma once
// A jump to a set height: an upward velocity change from the shared jump
// formula with the engine's gravity plus the extra gravity of the gravity
// ability on the same object (when enabled). Optionally bound to the touch.
//
// Thread: main thread only.

#include <functional>

#include "characters/BaseAbility.h"

namespace vesk {

class BaseGravityAbility;

class BaseJumpAbility : public BaseAbility {
 public:
  // Invoked after each jump; none by default.
  std::function<void()> OnJump;
  // Units.
  float jumpHeight = 2;
  // The vertical velocity is zeroed before the jump.
  bool resetVelocity = true;
  // Jump when the character's finger goes down.
  bool jumpOnTouchDown = false;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Nothing when the ability cannot act or the character is already Jumping.
  virtual void Jump();

 protected:
  void Start() override;

  engine::Handle<BaseGravityAbility> _gravityAbility;
};

}  // namespace vesk
