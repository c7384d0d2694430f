#pragma once
// Plays the haptics the developer's host tool asks for: one-shot kinds by
// name, a continuous haptic, and its stop. Data that does not parse is
// logged and plays nothing.
//
// Thread: main thread only.

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"

namespace vesk {

class VibrationReceiver : public engine::Behaviour {
 public:
  static void DeclareFields(engine::FieldListBuilder&) {}

  // `data`: the name of a HapticKind member.
  void ReceiveHapticData(std::string_view data);
  // `data`: intensity-sharpness-duration-kind, numbers with a dot.
  void ReceiveContinuousHapticData(std::string_view data);
  void StopContinuousHaptic();
};

}  // namespace vesk
