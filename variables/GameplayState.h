/*
 * Gives the phases fixed 32-bit numbers and pairs each with its text. A new phase needs an enum
 * entry, a matching table row and a larger table size, changed together.
 */
#pragma once
// The phase of one dive.

#include <array>
#include <cstdint>
#include <string_view>

#include "variables/VeskEnumMembers.h"

namespace vesk {

enum class GameplayState : std::int32_t {
  HorizontalAim = 0,
  VerticalAim = 1,
  Flipping = 2,
  Wait = 3,
  BotAim = 4,
  Aim = 5,
};

template <>
struct VeskEnumMembers<GameplayState> {
  static constexpr std::string_view kName = "GameplayState";
  static constexpr std::array<engine::EnumName, 6> kMembers{{
      {"HorizontalAim", 0},
      {"VerticalAim", 1},
      {"Flipping", 2},
      {"Wait", 3},
      {"BotAim", 4},
      {"Aim", 5},
  }};
};

}  // namespace vesk
