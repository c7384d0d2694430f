/*
 * Numbers the screens explicitly and repeats those numbers beside their names in a table. The
 * compiler does not compare the two lists, so a changed number must be changed in both.
 */
#pragma once
// The screens of the interface; the menu-state variable holds the one shown.

#include <array>
#include <cstdint>
#include <string_view>

#include "variables/VeskEnumMembers.h"

namespace vesk {

enum class MenuState : std::int32_t {
  None = 0,
  Back = 1,
  Debug = 2,
  Diamonds = 3,
  End = 4,
  EndFail = 5,
  EndComplete = 6,
  Game = 7,
  Main = 8,
  Loading = 9,
  Settings = 10,
  Leagues = 11,
  Shop = 12,
  Matchmaking = 13,
};

template <>
struct VeskEnumMembers<MenuState> {
  static constexpr std::string_view kName = "MenuState";
  // The size is written by hand: a fifteenth row does not compile until 14 is raised.
  static constexpr std::array<engine::EnumName, 14> kMembers{{
      {"None", 0},
      {"Back", 1},
      {"Debug", 2},
      {"Diamonds", 3},
      {"End", 4},
      {"EndFail", 5},
      {"EndComplete", 6},
      {"Game", 7},
      {"Main", 8},
      {"Loading", 9},
      {"Settings", 10},
      {"Leagues", 11},
      {"Shop", 12},
      {"Matchmaking", 13},
  }};
};

}  // namespace vesk
