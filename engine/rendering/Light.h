#pragma once
// A light: its kind, colour (linear, alpha unused by lighting), intensity
// (a multiplier, at least 0), range and spot angle (degrees) in world units,
// and its shadow setting.
//
// Thread: main thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/math/Color.h"
#include "engine/rendering/LightType.h"

namespace engine {

class Light final : public Behaviour {
 public:
  LightType type = LightType::Directional;
  float range = 10.0f;
  float spotAngle = 30.0f;
  bool shadows = false;

  const Color& GetColor() const { return _color; }
  void SetColor(const Color& color) { _color = color; }
  float Intensity() const { return _intensity; }
  // Negative values become 0.
  void SetIntensity(float intensity) { _intensity = intensity > 0.0f ? intensity : 0.0f; }

  static void DeclareFields(FieldListBuilder& f) {
    Behaviour::DeclareFields(f);
    f.Add("type", &Light::type).Names({{"Directional", 0}, {"Point", 1}, {"Spot", 2}});
    f.Add("color", &Light::_color);
    f.Add("intensity", &Light::_intensity);
    f.Add("range", &Light::range);
    f.Add("spotAngle", &Light::spotAngle);
    f.Add("shadows", &Light::shadows);
  }

 private:
  Color _color = Color::white;
  float _intensity = 1.0f;
};

}  // namespace engine
