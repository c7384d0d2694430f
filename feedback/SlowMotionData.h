#pragma once
// A slow-motion request on the engine's time scale (SlowMotionManager).
// Every tween and the end call of slow motion count unscaled seconds.

#include <memory>

#include "engine/tween/EaseKind.h"
#include "feedback/FeedbackData.h"

namespace vesk {

class SlowMotionData : public FeedbackData {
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
  // Back to the remembered time scale; no end phase.
  bool resetTimeScale = false;
  float timeScale = 0.1f;

  static void DeclareFields(engine::FieldListBuilder& f) {
    FeedbackData::DeclareFields(f);
    f.Add("instantStart", &SlowMotionData::instantStart);
    f.Add("startDuration", &SlowMotionData::startDuration);
    f.Add("startEase", &SlowMotionData::startEase);
    f.Add("hasEnd", &SlowMotionData::hasEnd);
    f.Add("instantEnd", &SlowMotionData::instantEnd);
    f.Add("endDuration", &SlowMotionData::endDuration);
    f.Add("endEase", &SlowMotionData::endEase);
    f.Add("hasDuration", &SlowMotionData::hasDuration);
    f.Add("duration", &SlowMotionData::duration);
    f.Add("resetTimeScale", &SlowMotionData::resetTimeScale);
    f.Add("timeScale", &SlowMotionData::timeScale);
  }

  void PreExecute(BaseGameData* gameData, FeedbackType feedbackType) override;
  void Execute(BaseGameData* gameData, FeedbackType feedbackType) override;
  std::shared_ptr<FeedbackData> Clone() const override { return std::make_shared<SlowMotionData>(*this); }
};

}  // namespace vesk
