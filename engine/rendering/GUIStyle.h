#pragma once
// How an immediate-mode GUI label is drawn: alignment of the text in its
// rectangle, the normal text colour and the font size in pixels. CalcSize
// measures a content with the engine's simple metric (the same as a text
// label without a font asset: 0.5 em per character, 1.2 em per line, UTF-8
// code points), so headless measuring matches across runs.
//
// A plain value; share one and set colour and size before each label.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/rendering/GUIContent.h"

namespace engine {

class GUIStyle {
 public:
  // Rows top to bottom, columns left to right.
  enum class Alignment : int {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
  };
  struct State {
    Color textColor = Color::black;
  };
  // Font size used when `fontSize` is 0 or less.
  static constexpr int kDefaultFontSize = 12;

  Alignment alignment = Alignment::UpperLeft;
  State normal;
  int fontSize = 0;

  // Width of the widest line and height of all lines, in pixels.
  Vector2 CalcSize(const GUIContent& content) const;
};

}  // namespace engine
