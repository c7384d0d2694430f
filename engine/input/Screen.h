#pragma once
// The screen of the current engine context: size in pixels and density. A
// headless context has the reference phone's 1125 x 2436 pixels at 96 dpi
// until the presenter or a test sets them. Needs a current context. Main
// thread only.

namespace engine {

class Screen {
 public:
  static int Width();
  static int Height();
  // Dots per inch; 0 when unknown.
  static float Dpi();
  // Sizes below 1 become 1.
  static void SetResolution(int width, int height);
  static void SetDpi(float dpi);
};

}  // namespace engine
