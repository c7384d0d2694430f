/*
 * Appends each accepted request as one entry to a shared list, in call order.
 */
#include "engine/services/Haptics.h"

#include <algorithm>

namespace engine {

void Haptics::Play(HapticKind kind) { _calls.push_back({Call::Type::OneShot, kind}); }

void Haptics::PlayContinuous(float intensity, float sharpness, float durationSeconds, HapticKind fallback) {
  // Written as a negation so that a NaN duration is dropped too.
  if (!(durationSeconds > 0.0f)) return;
  _calls.push_back({Call::Type::Continuous, fallback, std::clamp(intensity, 0.0f, 1.0f),
                    std::clamp(sharpness, 0.0f, 1.0f), durationSeconds});
}

void Haptics::StopContinuous() { _calls.push_back({Call::Type::Stop}); }

}  // namespace engine
