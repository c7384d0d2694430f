#pragma once
// Wobbles when anything hits it: a scale punch of (1, 1, 1) × `force` over
// 0.5 s on itself or on its first child, not restarted while it runs.
//
// Thread: main thread (collision callbacks).

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/physics/CollisionListener.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace vesk {

class Bouncy : public engine::Behaviour, public engine::CollisionListener {
 public:
  bool bounceChild = false;
  // Punch strength.
  float force = 1.0f;

  static void DeclareFields(engine::FieldListBuilder& f);

  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  void OnRemoved() override;

 private:
  // The punched transform, or null when the child is missing.
  engine::Transform* PunchTarget() const;

  // The running punch; a handle that reads as gone once it ends.
  engine::Tween _tween;
};

}  // namespace vesk
