#pragma once
// The game's state, held by the game data's state variable.

#include <array>
#include <cstdint>
#include <string_view>

#include "variables/VeskEnumMembers.h"

namespace vesk {

enum class GameState : std::int32_t {
  Playing = 0,
  Loading = 1,
  Loaded = 2,
  Menu = 3,
};

template <>
struct VeskEnumMembers<GameState> {
  static constexpr std::string_view kName = "GameState";
  static constexpr std::array<engine::EnumName, 4> kMembers{{
      {"Playing", 0},
      {"Loading", 1},
      {"Loaded", 2},
      {"Menu", 3},
  }};
};

}  // namespace vesk
