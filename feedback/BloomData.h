#pragma once
// A bloom pulse (PostProcessManager, tween id "Bloom"). Each field drives the
// bloom parameter of the same name, which is also its override key.

#include <memory>

#include "engine/math/Color.h"
#include "engine/rendering/Bloom.h"
#include "feedback/PostProcessData.h"

namespace vesk {

class BloomData : public PostProcessData {
 public:
  using Effect = engine::Bloom;
  static constexpr const char* kTweenId = "Bloom";

  float threshold = 0.0f;
  float intensity = 0.0f;
  float scatter = 0.0f;
  float dirtIntensity = 0.0f;
  engine::Color tint = engine::Color::white;

  BloomData() { GetCameraSettings(); }

  // Calls visit(key, record field, effect parameter) for every parameter,
  // in the effect's order.
  template <class Visit>
  static void VisitParameters(Visit&& visit) {
    visit("threshold", &BloomData::threshold, &Effect::threshold);
    visit("intensity", &BloomData::intensity, &Effect::intensity);
    visit("scatter", &BloomData::scatter, &Effect::scatter);
    visit("dirtIntensity", &BloomData::dirtIntensity, &Effect::dirtIntensity);
    visit("tint", &BloomData::tint, &Effect::tint);
  }

  static void DeclareFields(engine::FieldListBuilder& f) {
    PostProcessData::DeclareFields(f);
    VisitParameters([&f](const char* key, auto field, auto) { f.Add(key, field); });
  }

  void GetCameraSettings() override { ReadAuthored(*this); }
  std::shared_ptr<FeedbackData> Clone() const override { return std::make_shared<BloomData>(*this); }
};

}  // namespace vesk
