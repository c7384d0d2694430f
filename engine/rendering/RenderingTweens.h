#pragma once
// The shortcut tweens of the rendering model, on the tween library's
// shortcut mechanism: light colour, alpha and intensity; material colour and
// alpha (the main colour or a named colour property); sprite-renderer colour
// and alpha; camera field of view,
// aspect, background colour, orthographic size, pixel rect and viewport
// rect. Each tween's target is the light, material or camera itself (its key
// for queries and kills); a tween whose target was destroyed stops silently.
// Start values are read when the tween starts. Main thread only.

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class Camera;
class Light;
class Material;
class Object;
class SpriteRenderer;
class TweenManager;

class RenderingTweens {
 public:
  // The identity and liveness of `object` as a tween target.
  static TweenTarget TargetOf(Object& object);

  static Tween LightColor(TweenManager& tweens, Light& light, const Color& end, float duration);
  static Tween LightAlpha(TweenManager& tweens, Light& light, float end, float duration);
  static Tween LightIntensity(TweenManager& tweens, Light& light, float end, float duration);

  static Tween MaterialColor(TweenManager& tweens, Material& material, const Color& end, float duration);
  static Tween MaterialColor(TweenManager& tweens, Material& material, const Color& end, std::string_view property,
                             float duration);
  static Tween MaterialAlpha(TweenManager& tweens, Material& material, float end, float duration);
  static Tween MaterialAlpha(TweenManager& tweens, Material& material, float end, std::string_view property,
                             float duration);

  static Tween SpriteColor(TweenManager& tweens, SpriteRenderer& renderer, const Color& end, float duration);
  static Tween SpriteAlpha(TweenManager& tweens, SpriteRenderer& renderer, float end, float duration);

  static Tween CameraFieldOfView(TweenManager& tweens, Camera& camera, float end, float duration);
  static Tween CameraAspect(TweenManager& tweens, Camera& camera, float end, float duration);
  static Tween CameraBackgroundColor(TweenManager& tweens, Camera& camera, const Color& end, float duration);
  static Tween CameraOrthoSize(TweenManager& tweens, Camera& camera, float end, float duration);
  static Tween CameraPixelRect(TweenManager& tweens, Camera& camera, const Rect& end, float duration);
  static Tween CameraRect(TweenManager& tweens, Camera& camera, const Rect& end, float duration);
};

}  // namespace engine
