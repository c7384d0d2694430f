/*
 * Turns haptic requests received as text into calls on the haptics output of the current engine
 * services. Both play methods parse first and return after a warning when the text is not
 * understood, so the output is handed parsed values only. The stop carries no data and is passed
 * straight on.
 */
#include "devtools/remote/VibrationReceiver.h"

#include <string>

#include "devtools/remote/RemoteText.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"

namespace vesk {

void VibrationReceiver::ReceiveHapticData(std::string_view data) {
  const auto kind = engine::HapticKindFromName(data);
  if (!kind) {
    engine::Log::Warning("VibrationReceiver: unknown haptic kind " + std::string(data), this);
    return;
  }
  engine::Services::Current().HapticsOutput().Play(*kind);
}

void VibrationReceiver::ReceiveContinuousHapticData(std::string_view data) {
  engine::Log::Info("VibrationReceiver: ReceiveContinuousHapticData " + std::string(data), this);
  const auto parsed = ParseContinuousHapticData(data);
  if (!parsed) {
    engine::Log::Warning("VibrationReceiver: unreadable continuous haptic " + std::string(data), this);
    return;
  }
  engine::Log::Info("VibrationReceiver: " + std::to_string(parsed->intensity), this);
  engine::Log::Info("VibrationReceiver: " + std::to_string(parsed->sharpness), this);
  engine::Log::Info("VibrationReceiver: " + std::to_string(parsed->durationSeconds), this);
  engine::Log::Info("VibrationReceiver: " + std::string(engine::HapticKindName(parsed->fallback)), this);
  // The data "0.5-0.8-2-None" arrives here as intensity 0.5, sharpness 0.8, two seconds and the
  // kind None. A minus sign cannot be sent, since "-" separates the fields.
  engine::Services::Current().HapticsOutput().PlayContinuous(parsed->intensity, parsed->sharpness,
                                                             parsed->durationSeconds, parsed->fallback);
}

void VibrationReceiver::StopContinuousHaptic() {
  engine::Log::Info("VibrationReceiver: StopContinuousHaptic ", this);
  engine::Services::Current().HapticsOutput().StopContinuous();
}

}  // namespace vesk
