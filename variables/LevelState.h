#pragma once
// The state of the level being played, held by the game data's state variable.

#include <array>
#include <cstdint>
#include <string_view>

#include "variables/VeskEnumMembers.h"

namespace vesk {

enum class LevelState : std::int32_t {
  Startup = 0,
  Ongoing = 1,
  Ending = 2,
  Finished = 3,
};

template <>
struct VeskEnumMembers<LevelState> {
  static constexpr std::string_view kName = "LevelState";
  static constexpr std::array<engine::EnumName, 4> kMembers{{
      {"Startup", 0},
      {"Ongoing", 1},
      {"Ending", 2},
      {"Finished", 3},
  }};
};

}  // namespace vesk
