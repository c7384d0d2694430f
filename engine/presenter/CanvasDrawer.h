#pragma once
// Draws the overlay canvases over the scene, in ascending sorting order:
// every active object under an enabled root canvas, parents before
// children. Images are quads of their colour (a sprite's pixels are not
// drawn: the quad takes its tint) cut to their fill when Filled; raw images
// draw as quads of their colour; text graphics draw their visible text with
// the font atlas, wrapped at the rectangle's width when wrapping is on and
// aligned in it. Opacity is the colour's alpha times the canvas groups'.
//
// Units: canvas world units are screen pixels, y up. Scratch lists keep
// their capacity across frames. Needs a current GL context. Main thread only.

#include <array>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/presenter/DrawBatch.h"
#include "engine/presenter/FontAtlas.h"
#include "engine/presenter/GlVertex.h"

namespace engine {

class Image;
class TextGraphic;
class Transform;

class CanvasDrawer {
 public:
  // `font` may be empty: text is then not drawn.
  CanvasDrawer(DrawBatch& batch, const FontAtlas& font) : _batch(batch), _font(font) {}

  // Draws into the bound framebuffer of `width` x `height` pixels.
  void Draw(int width, int height);

 private:
  void Walk(const Transform& transform);
  void AddImage(const Image& image, const std::array<Vector3, 4>& corners, const Color& color);
  void AddText(const TextGraphic& text, const std::array<Vector3, 4>& corners, const Color& color);
  void FlushQuads();

  DrawBatch& _batch;
  const FontAtlas& _font;
  std::vector<GlVertex> _quads;
  std::vector<GlVertex> _glyphs;
  std::vector<std::string> _lines;
};

}  // namespace engine
