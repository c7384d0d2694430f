/*
 * Builds tweens that animate one property of a light, material, sprite renderer or camera. Each
 * public shortcut supplies a getter, a setter and an end value to one shared template, which wraps
 * both functions in a handle check and passes them to the tween manager with the object as target.
 * The manager then reads and writes the property only through these wrappers. Alpha shortcuts
 * change one channel of a colour, and rectangles travel as four-component vectors.
 */
#include "engine/rendering/RenderingTweens.h"

#include "engine/core/Handle.h"
#include "engine/math/Vector4.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Getters and setters hold handles, so nothing touches a destroyed object
// even if a tween outlives its liveness check.
template <class T, class V>
Tween Shortcut(TweenManager& tweens, T& object, std::function<V(T&)> get, std::function<void(T&, const V&)> set,
               const V& end, float duration) {
  // The wrappers capture this handle and look the object up again on each call, because they are
  // stored in the tween and run after this function has returned, when the reference may no longer
  // be valid.
  const Handle<T> handle(&object);
  return tweens.To<V>(
      RenderingTweens::TargetOf(object),
      [handle, get] {
        T* target = handle.Get();
        // A getter must return something even when the target is gone, so it gives a default
        // value; the setter below then writes nothing, and that value never reaches an object.
        return target ? get(*target) : V{};
      },
      [handle, set](const V& value) {
        if (T* target = handle.Get()) set(*target, value);
      },
      end, duration);
}

// The component order x, y, width, height must match ToRect, which undoes this conversion on every
// write. A rect at (10, 20) sized 300 by 200 becomes (10, 20, 300, 200).
Vector4 ToVector(const Rect& r) { return {r.x, r.y, r.width, r.height}; }
Rect ToRect(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }

}  // namespace

TweenTarget RenderingTweens::TargetOf(Object& object) {
  // The liveness check captures the id by value rather than the object, so it can still be asked
  // after the object has been destroyed.
  const ObjectId id = object.Id();
  return TweenTarget(&object, [id] { return Object::Exists(id); });
}

Tween RenderingTweens::LightColor(TweenManager& tweens, Light& light, const Color& end, float duration) {
  return Shortcut<Light, Color>(
      tweens, light, [](Light& l) { return l.GetColor(); }, [](Light& l, const Color& c) { l.SetColor(c); }, end,
      duration);
}

Tween RenderingTweens::LightAlpha(TweenManager& tweens, Light& light, float end, float duration) {
  return Shortcut<Light, float>(
      tweens, light, [](Light& l) { return l.GetColor().a; },
      [](Light& l, const float& a) {
        // The colour is read afresh on each write and only its alpha replaced, so red, green and
        // blue changed meanwhile by other code survive. Writing 0.4 to (1, 0.5, 0, 1) gives (1,
        // 0.5, 0, 0.4).
        Color c = l.GetColor();
        c.a = a;
        l.SetColor(c);
      },
      end, duration);
}

// The tweened value is the whole colour, alpha included, so running this beside SpriteAlpha on the
// same renderer makes both write alpha, and the later write in a frame wins.
Tween RenderingTweens::SpriteColor(TweenManager& tweens, SpriteRenderer& renderer, const Color& end, float duration) {
  return Shortcut<SpriteRenderer, Color>(
      tweens, renderer, [](SpriteRenderer& r) { return r.GetColor(); },
      [](SpriteRenderer& r, const Color& c) { r.SetColor(c); }, end, duration);
}

Tween RenderingTweens::SpriteAlpha(TweenManager& tweens, SpriteRenderer& renderer, float end, float duration) {
  return Shortcut<SpriteRenderer, float>(
      tweens, renderer, [](SpriteRenderer& r) { return r.GetColor().a; },
      [](SpriteRenderer& r, const float& a) {
        Color c = r.GetColor();
        c.a = a;
        r.SetColor(c);
      },
      end, duration);
}

Tween RenderingTweens::LightIntensity(TweenManager& tweens, Light& light, float end, float duration) {
  return Shortcut<Light, float>(
      tweens, light, [](Light& l) { return l.Intensity(); }, [](Light& l, const float& v) { l.SetIntensity(v); },
      end, duration);
}

Tween RenderingTweens::MaterialColor(TweenManager& tweens, Material& material, const Color& end, float duration) {
  return Shortcut<Material, Color>(
      tweens, material, [](Material& m) { return m.GetMainColor(); },
      [](Material& m, const Color& c) { m.SetMainColor(c); }, end, duration);
}

Tween RenderingTweens::MaterialColor(TweenManager& tweens, Material& material, const Color& end,
                                     std::string_view property, float duration) {
  // The lambdas outlive this call while a string_view may point at a temporary, so they capture an
  // owned copy of the property name.
  std::string name(property);
  return Shortcut<Material, Color>(
      tweens, material, [name](Material& m) { return m.GetColor(name); },
      [name](Material& m, const Color& c) { m.SetColor(name, c); }, end, duration);
}

Tween RenderingTweens::MaterialAlpha(TweenManager& tweens, Material& material, float end, float duration) {
  return Shortcut<Material, float>(
      tweens, material, [](Material& m) { return m.GetMainColor().a; },
      [](Material& m, const float& a) {
        Color c = m.GetMainColor();
        c.a = a;
        m.SetMainColor(c);
      },
      end, duration);
}

Tween RenderingTweens::MaterialAlpha(TweenManager& tweens, Material& material, float end, std::string_view property,
                                     float duration) {
  std::string name(property);
  return Shortcut<Material, float>(
      tweens, material, [name](Material& m) { return m.GetColor(name).a; },
      [name](Material& m, const float& a) {
        // Both the read and the write go through the named property, so the main colour is not
        // consulted here, unlike in the overload without a name.
        Color c = m.GetColor(name);
        c.a = a;
        m.SetColor(name, c);
      },
      end, duration);
}

Tween RenderingTweens::CameraFieldOfView(TweenManager& tweens, Camera& camera, float end, float duration) {
  return Shortcut<Camera, float>(
      tweens, camera, [](Camera& c) { return c.FieldOfView(); },
      [](Camera& c, const float& v) { c.SetFieldOfView(v); }, end, duration);
}

Tween RenderingTweens::CameraAspect(TweenManager& tweens, Camera& camera, float end, float duration) {
  return Shortcut<Camera, float>(
      tweens, camera, [](Camera& c) { return c.Aspect(); }, [](Camera& c, const float& v) { c.SetAspect(v); }, end,
      duration);
}

Tween RenderingTweens::CameraBackgroundColor(TweenManager& tweens, Camera& camera, const Color& end,
                                             float duration) {
  return Shortcut<Camera, Color>(
      tweens, camera, [](Camera& c) { return c.BackgroundColor(); },
      [](Camera& c, const Color& v) { c.SetBackgroundColor(v); }, end, duration);
}

Tween RenderingTweens::CameraOrthoSize(TweenManager& tweens, Camera& camera, float end, float duration) {
  return Shortcut<Camera, float>(
      tweens, camera, [](Camera& c) { return c.OrthographicSize(); },
      [](Camera& c, const float& v) { c.SetOrthographicSize(v); }, end, duration);
}

Tween RenderingTweens::CameraPixelRect(TweenManager& tweens, Camera& camera, const Rect& end, float duration) {
  // The end rect is converted once here, while the getter and setter convert on each call, so all
  // four components run over the same duration in one tween.
  return Shortcut<Camera, Vector4>(
      tweens, camera, [](Camera& c) { return ToVector(c.PixelRect()); },
      [](Camera& c, const Vector4& v) { c.SetPixelRect(ToRect(v)); }, ToVector(end), duration);
}

Tween RenderingTweens::CameraRect(TweenManager& tweens, Camera& camera, const Rect& end, float duration) {
  return Shortcut<Camera, Vector4>(
      tweens, camera, [](Camera& c) { return ToVector(c.GetRect()); },
      [](Camera& c, const Vector4& v) { c.SetRect(ToRect(v)); }, ToVector(end), duration);
}

}  // namespace engine
