#pragma once
// The analytics record of the current level attempt, kept in the game
// instance (new at each level start). It carries no fields yet and is
// written as an empty JSON object.

namespace vesk {

class AnalyticsLevelData {
 public:
  static constexpr const char* kJson = "{}";
};

}  // namespace vesk
