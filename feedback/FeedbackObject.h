#pragma once
// The designer asset of one game event: its effect records, in the order
// their steps run. The asset's name is the FeedbackType member it serves.
// The asset owns its records; a dispatch's pre-steps store the scene objects
// they create in them.
//
// Designer data gives the records as one list per kind ("FOV",
// "Screenshake", "SlowMotion", "Vibration", "ParticleEffects",
// "TextEffects", "Bloom", "ChromaticAberration", "ColorAdjustments",
// "Vignette", at most one entry each); loading appends them to
// `feedbacks` in that order. Template objects are scene objects, so a
// loaded record's template reference stays empty until code sets it.
//
// Thread: main thread only.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/Object.h"
#include "feedback/BloomData.h"
#include "feedback/ChromaticAberrationData.h"
#include "feedback/ColorAdjustmentsData.h"
#include "feedback/FOVData.h"
#include "feedback/FeedbackData.h"
#include "feedback/ParticleEffectsData.h"
#include "feedback/ScreenshakeData.h"
#include "feedback/SlowMotionData.h"
#include "feedback/TextEffectsData.h"
#include "feedback/VibrationData.h"
#include "feedback/VignetteData.h"

namespace vesk {

class FeedbackObject : public engine::Object {
 public:
  explicit FeedbackObject(std::string name = {}) : engine::Object(std::move(name)) {}

  // At most one record of each concrete class, no null entries.
  std::vector<std::shared_ptr<FeedbackData>> feedbacks;

  static void DeclareFields(engine::FieldListBuilder& f);
  // After loading: appends the loaded records to `feedbacks`.
  void OnAssetEnabled();

 private:
  std::vector<FOVData> _fov;
  std::vector<ScreenshakeData> _screenshake;
  std::vector<SlowMotionData> _slowMotion;
  std::vector<VibrationData> _vibration;
  std::vector<ParticleEffectsData> _particleEffects;
  std::vector<TextEffectsData> _textEffects;
  std::vector<BloomData> _bloom;
  std::vector<ChromaticAberrationData> _chromaticAberration;
  std::vector<ColorAdjustmentsData> _colorAdjustments;
  std::vector<VignetteData> _vignette;
};

}  // namespace vesk
