/*
 * Starts a scale punch on a hit and keeps its tween handle, by which later hits see whether the
 * punch still runs.
 */
#include "game/Bouncy.h"

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace vesk {

void Bouncy::DeclareFields(engine::FieldListBuilder& f) {
  f.Add("bounceChild", &Bouncy::bounceChild);
  f.Add("force", &Bouncy::force);
}

engine::Transform* Bouncy::PunchTarget() const {
  engine::Transform& own = GetTransform();
  return bounceChild ? own.GetChild(0) : &own;
}

void Bouncy::OnCollisionEnter(const engine::Collision&) {
  engine::Transform* target = PunchTarget();
  if (target == nullptr) return;
  if (_tween.IsActive() && _tween.IsPlaying()) return;
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  // A paused punch passes the check above, so tweens left on the target are killed first;
  // otherwise two could write the same scale.
  tweens.KillTarget(target, true);
  _tween = engine::TransformTweens::PunchScale(tweens, *target, engine::Vector3::one * force, 0.5f, 10, 1.0f);
}

void Bouncy::OnRemoved() {
  // Kills by target, not by handle, before the base class takes over the removal.
  if (engine::Transform* target = PunchTarget()) engine::EngineTweens::Current().KillTarget(target, true);
  Behaviour::OnRemoved();
}

}  // namespace vesk
