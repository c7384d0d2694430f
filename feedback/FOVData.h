#pragma once
// A field-of-view kick of the main camera (FOVManager). Times in seconds,
// angles in degrees.

#include <memory>

#include "engine/tween/EaseKind.h"
#include "feedback/FeedbackData.h"

namespace vesk {

class FOVData : public FeedbackData {
 public:
  bool instantStart = true;
  float startDuration = 0.5f;
  engine::EaseKind startEase = engine::EaseKind::OutQuad;
  bool hasEnd = true;
  bool instantEnd = false;
  float endDuration = 0.5f;
  engine::EaseKind endEase = engine::EaseKind::OutQuad;
  bool hasDuration = false;
  float duration = 0.5f;
  // The tweens and the end call count unscaled time.
  bool timeScaleIndependant = true;
  // Back to the remembered field of view; no end phase.
  bool resetFOV = false;
  bool isRelative = false;
  float FOV = 60.0f;
  float relativeFOV = 10.0f;

  static void DeclareFields(engine::FieldListBuilder& f) {
    FeedbackData::DeclareFields(f);
    f.Add("instantStart", &FOVData::instantStart);
    f.Add("startDuration", &FOVData::startDuration);
    f.Add("startEase", &FOVData::startEase);
    f.Add("hasEnd", &FOVData::hasEnd);
    f.Add("instantEnd", &FOVData::instantEnd);
    f.Add("endDuration", &FOVData::endDuration);
    f.Add("endEase", &FOVData::endEase);
    f.Add("hasDuration", &FOVData::hasDuration);
    f.Add("duration", &FOVData::duration);
    f.Add("timeScaleIndependant", &FOVData::timeScaleIndependant);
    f.Add("resetFOV", &FOVData::resetFOV);
    f.Add("isRelative", &FOVData::isRelative);
    f.Add("FOV", &FOVData::FOV);
    f.Add("relativeFOV", &FOVData::relativeFOV);
  }

  void PreExecute(BaseGameData* gameData, FeedbackType feedbackType) override;
  void Execute(BaseGameData* gameData, FeedbackType feedbackType) override;
  std::shared_ptr<FeedbackData> Clone() const override { return std::make_shared<FOVData>(*this); }
};

}  // namespace vesk
