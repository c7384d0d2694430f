#pragma once
// A haptic (VibrationManager). Seconds.

#include <memory>

#include "engine/services/HapticKind.h"
#include "feedback/FeedbackData.h"

namespace vesk {

class VibrationData : public FeedbackData {
 public:
  // The one-shot kind; for a continuous haptic, the fallback kind.
  engine::HapticKind hapticType = engine::HapticKind::Selection;
  // Scaled seconds during which further haptics of the same FeedbackType
  // are ignored; 0 never ignores.
  float retriggerDelay = 0.0f;
  bool stopContinuousHaptic = true;
  bool continuous = false;
  float intensity = 0.0f;
  float sharpness = 0.0f;
  // 0 or less plays the one-shot instead.
  float duration = 0.0f;

  static void DeclareFields(engine::FieldListBuilder& f) {
    FeedbackData::DeclareFields(f);
    f.Add("hapticType", &VibrationData::hapticType);
    f.Add("retriggerDelay", &VibrationData::retriggerDelay);
    f.Add("stopContinuousHaptic", &VibrationData::stopContinuousHaptic);
    f.Add("continuous", &VibrationData::continuous);
    f.Add("intensity", &VibrationData::intensity);
    f.Add("sharpness", &VibrationData::sharpness);
    f.Add("duration", &VibrationData::duration);
  }

  void PreExecute(BaseGameData* gameData, FeedbackType feedbackType) override;
  void Execute(BaseGameData* gameData, FeedbackType feedbackType) override;
  std::shared_ptr<FeedbackData> Clone() const override { return std::make_shared<VibrationData>(*this); }
};

}  // namespace vesk
