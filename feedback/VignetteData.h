#pragma once
// A vignette pulse (PostProcessManager, tween id "Vignette"). Each field
// drives the parameter of the same name, which is also its override key.

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/rendering/Vignette.h"
#include "feedback/PostProcessData.h"

namespace vesk {

class VignetteData : public PostProcessData {
 public:
  using Effect = engine::Vignette;
  static constexpr const char* kTweenId = "Vignette";

  engine::Color color{0.0f, 0.0f, 0.0f, 0.0f};
  engine::Vector2 center{0.0f, 0.0f};
  float intensity = 0.0f;
  float smoothness = 0.0f;

  VignetteData() { GetCameraSettings(); }

  // Calls visit(key, record field, effect parameter) for every parameter,
  // in the effect's order.
  template <class Visit>
  static void VisitParameters(Visit&& visit) {
    visit("color", &VignetteData::color, &Effect::color);
    visit("center", &VignetteData::center, &Effect::center);
    visit("intensity", &VignetteData::intensity, &Effect::intensity);
    visit("smoothness", &VignetteData::smoothness, &Effect::smoothness);
  }

  static void DeclareFields(engine::FieldListBuilder& f) {
    PostProcessData::DeclareFields(f);
    VisitParameters([&f](const char* key, auto field, auto) { f.Add(key, field); });
  }

  void GetCameraSettings() override { ReadAuthored(*this); }
  std::shared_ptr<FeedbackData> Clone() const override { return std::make_shared<VignetteData>(*this); }
};

}  // namespace vesk
