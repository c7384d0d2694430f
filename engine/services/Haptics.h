#pragma once
// Haptics: one-shot haptics by kind, a continuous haptic, and its stop. The
// desktop has no actuator, so this implementation records each call (tests
// read the record; a presenter or a LAN link may derive and forward them).
// Main thread.

#include <vector>

#include "engine/services/HapticKind.h"

namespace engine {

class Haptics {
 public:
  struct Call {
    enum class Type { OneShot, Continuous, Stop };
    Type type = Type::OneShot;
    HapticKind kind = HapticKind::None;  // the one-shot kind, or the continuous fallback
    float intensity = 0.0f;              // continuous only, 0 to 1
    float sharpness = 0.0f;              // continuous only, 0 to 1
    float durationSeconds = 0.0f;        // continuous only
    bool operator==(const Call&) const = default;
  };

  virtual ~Haptics() = default;

  virtual void Play(HapticKind kind);
  // `fallback` is the one-shot kind for devices that cannot play a
  // continuous haptic. Intensity and sharpness are clamped to [0, 1]; a
  // duration of 0 or less plays nothing.
  virtual void PlayContinuous(float intensity, float sharpness, float durationSeconds, HapticKind fallback);
  virtual void StopContinuous();

  const std::vector<Call>& Calls() const { return _calls; }
  void ClearCalls() { _calls.clear(); }

 private:
  std::vector<Call> _calls;
};

}  // namespace engine
