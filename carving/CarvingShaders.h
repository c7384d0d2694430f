#pragma once
// The two shaders the carving toolkit draws with, registered in the current
// engine context by Register() (a scene that uses carvable areas calls it
// once; areas made without it warn and carve without a mask).
//
// "Quorvane/CarvableRenderer" (face): "_CarvableMaskTexture" (the mask) and
// "_BaseColor"; shows the face where the mask is white (material left).
// "Unlit/CarvableBrush" (mask painter), four passes: 0 and 1 paint a cut
// (black), 2 and 3 a fill (white). "_ScaleOffset" = (area origin x, y,
// width, height) maps a brush's world XY onto the mask's 0..1 square;
// "_OutlineStrength" widens the cut's edge band on the GPU. The CPU program
// paints the same coverage headless so tests can read the mask back.

namespace vesk {

class CarvingShaders {
 public:
  static constexpr const char* kFaceShader = "Quorvane/CarvableRenderer";
  static constexpr const char* kBrushShader = "Unlit/CarvableBrush";

  static void Register();
};

}  // namespace vesk
