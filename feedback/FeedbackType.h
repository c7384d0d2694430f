#pragma once
// The game events that play effects. A member's name is also the asset
// name of the FeedbackObject that serves it (exact letter case).

#include <array>
#include <cstdint>
#include <string_view>

#include "variables/VeskEnumMembers.h"

namespace vesk {

enum class FeedbackType : std::int32_t {
  Collision = 0,
  Damage = 1,
  Death = 2,
  Diamond = 3,
  Finish = 4,
  Goal = 5,
  Jump = 6,
  Land = 7,
  Slowmotion = 8,
  SlowmotionEnd = 9,
  SlowmotionStart = 10,
  Wasted = 11,
};

template <>
struct VeskEnumMembers<FeedbackType> {
  static constexpr std::string_view kName = "FeedbackType";
  static constexpr std::array<engine::EnumName, 12> kMembers{{
      {"Collision", 0},
      {"Damage", 1},
      {"Death", 2},
      {"Diamond", 3},
      {"Finish", 4},
      {"Goal", 5},
      {"Jump", 6},
      {"Land", 7},
      {"Slowmotion", 8},
      {"SlowmotionEnd", 9},
      {"SlowmotionStart", 10},
      {"Wasted", 11},
  }};
};

}  // namespace vesk
