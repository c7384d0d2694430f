#pragma once
// Extra gravity: every physics step the body receives `gravity` downward as
// an acceleration (mass ignored), on top of the engine's own gravity, while
// the body uses gravity and, with stopWhenGrounded, while not grounded.
//
// Thread: main thread only.

#include "characters/BaseAbility.h"

namespace vesk {

class BaseGravityAbility : public BaseAbility {
 public:
  // Units per second squared.
  float gravity = 20;
  bool stopWhenGrounded = false;

  static void DeclareFields(engine::FieldListBuilder& f);

 protected:
  void FixedUpdate() override;
};

}  // namespace vesk
