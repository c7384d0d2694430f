/*
 * Builds one frame's post-pass values by layering volumes over the neutral defaults. FromVolumes
 * gathers the usable global volumes, sorts them by priority and passes each overriding parameter
 * through Blend, so every volume works on the result of those before it.
 */
#include "engine/presenter/PostSettings.h"

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"
#include "engine/rendering/ColorAdjustments.h"
#include "engine/rendering/Vignette.h"
#include "engine/rendering/Volume.h"
#include "engine/rendering/VolumeProfile.h"

namespace engine {
namespace {

template <class T>
T Lerp(const T& a, const T& b, float t) {
  return a + (b - a) * t;
}
Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A parameter without the override flag leaves the value as lower priorities set it. With exposure
// 0, a volume of 2 at weight 1 gives 2, and a later one of 0 at weight 0.5 gives 1.
template <class T>
void Blend(T& value, const VolumeParameter<T>& parameter, float weight) {
  if (parameter.overrideState) value = Lerp(value, parameter.Value(), weight);
}

}  // namespace

PostSettings PostSettings::FromVolumes() {
  std::vector<Volume*> volumes;
  for (Volume* volume : Object::FindAllObjectsOfType<Volume>()) {
    if (volume->IsActiveAndEnabled() && volume->isGlobal && volume->ProfileInUse() != nullptr) volumes.push_back(volume);
  }
  // The stable sort keeps volumes of equal priority in the order they were found.
  std::stable_sort(volumes.begin(), volumes.end(), [](Volume* a, Volume* b) { return a->priority < b->priority; });
  PostSettings s;
  for (Volume* volume : volumes) {
    const float w = std::clamp(volume->weight, 0.0f, 1.0f);
    const VolumeProfile& profile = *volume->ProfileInUse();
    if (const ColorAdjustments* c = profile.Get<ColorAdjustments>(); c != nullptr && c->active) {
      Blend(s.postExposure, c->postExposure, w);
      Blend(s.contrast, c->contrast, w);
      Blend(s.colorFilter, c->colorFilter, w);
      Blend(s.hueShift, c->hueShift, w);
      Blend(s.saturation, c->saturation, w);
    }
    if (const Vignette* v = profile.Get<Vignette>(); v != nullptr && v->active) {
      Blend(s.vignetteColor, v->color, w);
      Blend(s.vignetteCenter, v->center, w);
      Blend(s.vignetteIntensity, v->intensity, w);
      Blend(s.vignetteSmoothness, v->smoothness, w);
    }
  }
  return s;
}

}  // namespace engine
