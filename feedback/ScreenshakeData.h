#pragma once
// A shake or punch of the camera rig (ScreenshakeManager). Seconds; strength
// in world units per axis.

#include <cstdint>
#include <memory>

#include "engine/math/Vector3.h"
#include "feedback/FeedbackData.h"

namespace vesk {

class ScreenshakeData : public FeedbackData {
 public:
  enum class ShakeType : std::int32_t { Shake = 0, Punch = 1 };

  ShakeType shakeType = ShakeType::Shake;
  float duration = 0.5f;
  engine::Vector3 strength{1.0f, 1.0f, 0.0f};
  int vibrato = 10;
  // Shake only.
  float randomness = 90.0f;
  // The shake and the return to rest count unscaled time.
  bool timeScaleIndependant = true;

  static void DeclareFields(engine::FieldListBuilder& f) {
    FeedbackData::DeclareFields(f);
    f.Add("shakeType", &ScreenshakeData::shakeType);
    f.Add("duration", &ScreenshakeData::duration);
    f.Add("strength", &ScreenshakeData::strength);
    f.Add("vibrato", &ScreenshakeData::vibrato);
    f.Add("randomness", &ScreenshakeData::randomness);
    f.Add("timeScaleIndependant", &ScreenshakeData::timeScaleIndependant);
  }

  void PreExecute(BaseGameData* gameData, FeedbackType feedbackType) override;
  void Execute(BaseGameData* gameData, FeedbackType feedbackType) override;
  std::shared_ptr<FeedbackData> Clone() const override { return std::make_shared<ScreenshakeData>(*this); }
};

}  // namespace vesk
