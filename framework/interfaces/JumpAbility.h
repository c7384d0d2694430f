#pragma once
// The character's jump ability, as the game flow uses it; the characters
// subsystem fills in the behaviour.
//
// Thread: main thread only.

#include "engine/math/Vector3.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class JumpAbility : public VeskBehavior {
 public:
  // Launches the character's body on a ballistic arc leaving at
  // `initialAngle` degrees and landing on the world point `target` (gravity
  // on); nothing for a dead character.
  virtual void Jump(float initialAngle, const engine::Vector3& target) = 0;
};

}  // namespace vesk
