#pragma once
// Kicks the main camera's field of view and brings it back, on tweens and a
// delayed end call tagged "FOV"; a new request first completes and kills
// the running ones and puts the remembered field of view back.
//
// Thread: main thread only.

#include "engine/core/Handle.h"
#include "engine/rendering/Camera.h"
#include "feedback/FeedbackManager.h"

namespace vesk {

class FOVManager : public FeedbackManager {
 public:
  static constexpr const char* kTweenId = "FOV";

  static void DeclareFields(engine::FieldListBuilder& f) { FeedbackManager::DeclareFields(f); }

  using FeedbackManager::Execute;
  // Plays an FOVData record; the event type is not used.
  void Execute(FeedbackData* data, FeedbackType feedbackType) override;

  // Degrees the camera returns to.
  float initialFOV() const { return _initialFOV; }

 protected:
  void Wake() override;

  // The main camera, taken at wake and again whenever it is missing.
  engine::Handle<engine::Camera> _camera;
  float _initialFOV = 60.0f;
};

}  // namespace vesk
