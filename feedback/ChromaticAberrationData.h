#pragma once
// A chromatic-aberration pulse (PostProcessManager, tween id
// "ChromaticAberration"). The field drives the parameter of the same name,
// which is also its override key.

#include <memory>

#include "engine/rendering/ChromaticAberration.h"
#include "feedback/PostProcessData.h"

namespace vesk {

class ChromaticAberrationData : public PostProcessData {
 public:
  using Effect = engine::ChromaticAberration;
  static constexpr const char* kTweenId = "ChromaticAberration";

  float intensity = 0.0f;

  ChromaticAberrationData() { GetCameraSettings(); }

  // Calls visit(key, record field, effect parameter) for every parameter.
  template <class Visit>
  static void VisitParameters(Visit&& visit) {
    visit("intensity", &ChromaticAberrationData::intensity, &Effect::intensity);
  }

  static void DeclareFields(engine::FieldListBuilder& f) {
    PostProcessData::DeclareFields(f);
    VisitParameters([&f](const char* key, auto field, auto) { f.Add(key, field); });
  }

  void GetCameraSettings() override { ReadAuthored(*this); }
  std::shared_ptr<FeedbackData> Clone() const override { return std::make_shared<ChromaticAberrationData>(*this); }
};

}  // namespace vesk
