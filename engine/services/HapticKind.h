#pragma once
// The one-shot haptic kinds, in the values effect records and remote-device
// messages carry.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class HapticKind : int32_t {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
  None = 9,
};

// The member's name as declared ("LightImpact"); "" for a value without one.
constexpr std::string_view HapticKindName(HapticKind kind) {
  switch (kind) {
    case HapticKind::Selection: return "Selection";
    case HapticKind::Success: return "Success";
    case HapticKind::Warning: return "Warning";
    case HapticKind::Failure: return "Failure";
    case HapticKind::LightImpact: return "LightImpact";
    case HapticKind::MediumImpact: return "MediumImpact";
    case HapticKind::HeavyImpact: return "HeavyImpact";
    case HapticKind::RigidImpact: return "RigidImpact";
    case HapticKind::SoftImpact: return "SoftImpact";
    case HapticKind::None: return "None";
  }
  return "";
}

// The member named exactly `name` (case included), or the value a text of
// decimal digits gives when a member has it; nullopt otherwise.
constexpr std::optional<HapticKind> HapticKindFromName(std::string_view name) {
  for (int32_t v = 0; v <= 9; ++v) {
    if (HapticKindName(static_cast<HapticKind>(v)) == name) return static_cast<HapticKind>(v);
  }
  if (name.empty() || name.size() > 9) return std::nullopt;
  int32_t value = 0;
  for (char c : name) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > 9) return std::nullopt;
  return static_cast<HapticKind>(value);
}

}  // namespace engine
