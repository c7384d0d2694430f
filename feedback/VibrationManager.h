#pragma once
// Plays haptics through the engine's haptics service while the player's
// vibration switch is on. A record with a retrigger delay blocks further
// haptics of the same FeedbackType for that many scaled seconds.
//
// Thread: main thread only.

#include <vector>

#include "engine/core/Routine.h"
#include "feedback/FeedbackManager.h"

namespace vesk {

class VibrationManager : public FeedbackManager {
 public:
  static void DeclareFields(engine::FieldListBuilder& f) { FeedbackManager::DeclareFields(f); }

  using FeedbackManager::Execute;
  void Execute(FeedbackData* data, FeedbackType feedbackType) override;

  // Adds `feedbackType` to the blocked types at once, removes it after
  // `delay` scaled seconds. Runs on this component.
  engine::Routine RetriggerDelay(FeedbackType feedbackType, float delay);
  // Listener of the vibration switch: one Selection haptic when it is on.
  void OnVibrationEnabled();

  const std::vector<FeedbackType>& delayedVibrations() const { return _delayedVibrations; }

 protected:
  void Wake() override;

  std::vector<FeedbackType> _delayedVibrations;
};

}  // namespace vesk
