#pragma once
// The characters shown in the not yet revealed part of a text tween; stored in designer data.

namespace engine {

enum class ScrambleKind : int {
  None = 0,
  All = 1,
  Uppercase = 2,
  Lowercase = 3,
  Numerals = 4,
  Custom = 5,
};

}  // namespace engine
