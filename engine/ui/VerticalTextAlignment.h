#pragma once
// Where a text label's block of lines sits within its rectangle's height.

namespace engine {

enum class VerticalTextAlignment : int {
  Top = 0,
  Middle = 1,
  Bottom = 2,
  Baseline = 3,
  Capline = 4,
};

}  // namespace engine
