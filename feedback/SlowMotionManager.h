#pragma once
// Slows the engine's time scale and brings it back, on unscaled tweens and
// a delayed end call tagged "SlowMotion". The physics step follows the time
// scale so that physics keeps its steps per real second. A new request first
// completes and kills the running ones and puts the remembered scale back.
//
// Thread: main thread only.

#include "feedback/FeedbackManager.h"

namespace vesk {

class SlowMotionManager : public FeedbackManager {
 public:
  static constexpr const char* kTweenId = "SlowMotion";

  static void DeclareFields(engine::FieldListBuilder& f) { FeedbackManager::DeclareFields(f); }

  // The time scale last applied.
  float timeScale = 1.0f;
  // From a request until the time scale is back at its initial value; false
  // at once after the start of a request without end phase or a reset.
  bool isActive = false;

  using FeedbackManager::Execute;
  // Plays a SlowMotionData record; the event type is not used.
  void Execute(FeedbackData* data, FeedbackType feedbackType) override;

  // Applies a time scale (kept within the engine's [0, 100]) and the physics
  // step that goes with it (never below the engine's minimum).
  void SetTimeScale(float time);

  float initialTimeScale() const { return _initialTimeScale; }
  float initialFixedDeltaTime() const { return _initialFixedDeltaTime; }

 protected:
  void Wake() override;

  float _initialTimeScale = 1.0f;
  // Seconds.
  float _initialFixedDeltaTime = 0.02f;
};

}  // namespace vesk
