#pragma once
// Shakes or punches the camera rig (the main camera's parent) on a tween
// tagged "Screenshake", then returns the rig to its rest at the local
// origin. Plays only while the player's screen-shake switch is on.
//
// Thread: main thread only.

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "feedback/FeedbackManager.h"

namespace vesk {

class ScreenshakeManager : public FeedbackManager {
 public:
  static constexpr const char* kTweenId = "Screenshake";
  // Seconds of the return to rest.
  static constexpr float kResetDuration = 0.5f;

  static void DeclareFields(engine::FieldListBuilder& f) { FeedbackManager::DeclareFields(f); }

  using FeedbackManager::Execute;
  // Plays a ScreenshakeData record; the event type is not used.
  void Execute(FeedbackData* data, FeedbackType feedbackType) override;

  // Moves the rig back to rest over 0.5 s unless a shake still runs.
  void ResetScreenshake(bool timeScaleIndependant);

 protected:
  void Wake() override;

  // The rig, taken at wake; none when the main camera has no parent.
  engine::Handle<engine::Transform> _target;
  engine::Vector3 _initialPosition;
};

}  // namespace vesk
