/*
 * Switches one circle between two colours and adds a bump and particles when it turns on.
 */
#include "ui/UIProgressionCircle.h"

#include "engine/core/Transform.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"

namespace vesk {

void UIProgressionCircle::DeclareFields(engine::FieldListBuilder& f) {
  engine::Behaviour::DeclareFields(f);
  f.Add("state", &UIProgressionCircle::state);
  f.Add("image", &UIProgressionCircle::image);
  f.Add("ps", &UIProgressionCircle::ps);
  f.Add("colorOn", &UIProgressionCircle::colorOn);
  f.Add("colorOff", &UIProgressionCircle::colorOff);
}

void UIProgressionCircle::SetState(bool on) {
  // Lets a caller refresh a whole row freely: a circle that is already on does not bump or burst
  // again.
  if (on == state) return;
  state = on;
  if (engine::Image* picture = image.Get()) picture->color = on ? colorOn : colorOff;
  if (!on) return;
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  engine::Transform& transform = GetTransform();
  // Completes a bump still running, so the new tween, which starts at 3 and ends at the current
  // scale, returns to the proper size.
  tweens.KillTarget(&transform, true);
  engine::TransformTweens::Scale(tweens, transform, engine::Vector3(3.0f, 3.0f, 3.0f), 0.25f)
      .From()
      .SetEase(engine::EaseKind::InBack, 10.0f)
      .SetUpdate(true);
  if (engine::ParticleSystem* particles = ps.Get()) particles->Play();
}

}  // namespace vesk
