/*
 * Turns a haptic record into calls on the engine's haptics output. Execute drops the request when
 * the vibration switch is missing or off, then when its FeedbackType is blocked; otherwise it
 * starts a block if the record asks for one, and plays. The blocked types sit in
 * _delayedVibrations, which the RetriggerDelay routine fills and empties.
 */
#include "feedback/VibrationManager.h"

#include <algorithm>

#include "engine/core/RoutineWaits.h"
#include "engine/services/Services.h"
#include "feedback/VibrationData.h"
#include "game/GameData.h"
#include "variables/VeskBool.h"

namespace vesk {

void VibrationData::PreExecute(BaseGameData* gameData, FeedbackType feedbackType) {
  PreExecuteOn<VibrationManager>(gameData, feedbackType);
}
void VibrationData::Execute(BaseGameData* gameData, FeedbackType feedbackType) {
  ExecuteOn<VibrationManager>(gameData, feedbackType);
}

void VibrationManager::Wake() {
  FeedbackManager::Wake();
  if (GameData* game = gameData()) {
    if (VeskBool* enabled = game->vibrationEnabled.Get()) {
      // The listener holds a handle, so a switch changed after this manager is gone calls nothing
      // on it.
      engine::Handle<VibrationManager> self(this);
      enabled->BindListener([self] {
        if (VibrationManager* manager = self.Get()) manager->OnVibrationEnabled();
      });
    }
  }
  engine::Services::Current().HapticsOutput().Play(engine::HapticKind::Selection);
}

void VibrationManager::OnVibrationEnabled() {
  const GameData* game = gameData();
  const VeskBool* enabled = game != nullptr ? game->vibrationEnabled.Get() : nullptr;
  if (enabled != nullptr && enabled->value()) engine::Services::Current().HapticsOutput().Play(engine::HapticKind::Selection);
}

engine::Routine VibrationManager::RetriggerDelay(FeedbackType feedbackType, float delay) {
  _delayedVibrations.push_back(feedbackType);
  co_await engine::WaitForSeconds{delay};
  const auto found = std::find(_delayedVibrations.begin(), _delayedVibrations.end(), feedbackType);
  if (found != _delayedVibrations.end()) _delayedVibrations.erase(found);
}

void VibrationManager::Execute(FeedbackData* data, FeedbackType feedbackType) {
  auto* record = dynamic_cast<VibrationData*>(data);
  if (record == nullptr) return;
  const GameData* game = gameData();
  const VeskBool* enabled = game != nullptr ? game->vibrationEnabled.Get() : nullptr;
  if (enabled == nullptr || !enabled->value()) return;
  // With a retriggerDelay of 0.5, a haptic at 0 s plays, one of the same type at 0.2 s is dropped,
  // and one at 0.6 s plays again. A record with 0 neither checks nor sets the block, so it plays
  // even while its type is blocked.
  if (record->retriggerDelay != 0.0f) {
    if (std::find(_delayedVibrations.begin(), _delayedVibrations.end(), feedbackType) != _delayedVibrations.end()) {
      return;
    }
    StartRoutine(RetriggerDelay(feedbackType, record->retriggerDelay));
  }
  engine::Haptics& haptics = engine::Services::Current().HapticsOutput();
  if (record->stopContinuousHaptic) haptics.StopContinuous();
  if (record->continuous && record->duration > 0.0f) {
    haptics.PlayContinuous(record->intensity, record->sharpness, record->duration, record->hapticType);
    return;
  }
  haptics.Play(record->hapticType);
}

}  // namespace vesk
