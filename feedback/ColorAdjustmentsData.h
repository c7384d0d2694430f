#pragma once
// A colour-adjustments pulse (PostProcessManager, tween id
// "ColorAdjustments"). Each field drives the parameter of the same name,
// which is also its override key.

#include <memory>

#include "engine/math/Color.h"
#include "engine/rendering/ColorAdjustments.h"
#include "feedback/PostProcessData.h"

namespace vesk {

class ColorAdjustmentsData : public PostProcessData {
 public:
  using Effect = engine::ColorAdjustments;
  static constexpr const char* kTweenId = "ColorAdjustments";

  float postExposure = 0.0f;
  float contrast = 0.0f;
  engine::Color colorFilter{0.0f, 0.0f, 0.0f, 0.0f};
  float hueShift = 0.0f;
  float saturation = 0.0f;

  ColorAdjustmentsData() { GetCameraSettings(); }

  // Calls visit(key, record field, effect parameter) for every parameter,
  // in the effect's order.
  template <class Visit>
  static void VisitParameters(Visit&& visit) {
    visit("postExposure", &ColorAdjustmentsData::postExposure, &Effect::postExposure);
    visit("contrast", &ColorAdjustmentsData::contrast, &Effect::contrast);
    visit("colorFilter", &ColorAdjustmentsData::colorFilter, &Effect::colorFilter);
    visit("hueShift", &ColorAdjustmentsData::hueShift, &Effect::hueShift);
    visit("saturation", &ColorAdjustmentsData::saturation, &Effect::saturation);
  }

  static void DeclareFields(engine::FieldListBuilder& f) {
    PostProcessData::DeclareFields(f);
    VisitParameters([&f](const char* key, auto field, auto) { f.Add(key, field); });
  }

  void GetCameraSettings() override { ReadAuthored(*this); }
  std::shared_ptr<FeedbackData> Clone() const override { return std::make_shared<ColorAdjustmentsData>(*this); }
};

}  // namespace vesk
