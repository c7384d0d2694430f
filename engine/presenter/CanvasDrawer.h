#pragma once
// Draws the overlay canvases over the scene, in ascending sorting order:
// every active object under an enabled root canvas, parents before
// children. Images draw their sprite's region of its texture times their
// colour (a plain quad of the colour without a sprite or with a texture that
// has no CPU pixels), fitted to the sprite's aspect when preserveAspect is
// on and cut to their fill when Filled; Sliced and Tiled draw as Simple,
// sprites having no borders. Raw images draw their texture's uvRect times
// their colour. Text graphics draw their visible text with the font atlas,
// wrapped at the rectangle's width when wrapping is on and aligned in it.
// Opacity is the colour's alpha times the canvas groups'.
//
// Consecutive graphics that sample the same texture the same way share one
// draw; a change of texture draws what came before first, so the drawing
// order is the hierarchy's.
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
#include "engine/presenter/ShadeMode.h"
#include "engine/presenter/TextureCache.h"

namespace engine {

class Image;
class RawImage;
class TextGraphic;
class Transform;

class CanvasDrawer {
 public:
  // `font` may be empty: text is then not drawn.
  CanvasDrawer(DrawBatch& batch, const FontAtlas& font, TextureCache& textures)
      : _batch(batch), _font(font), _textures(textures) {}

  // Draws into the bound framebuffer of `width` x `height` pixels.
  void Draw(int width, int height);

 private:
  void Walk(const Transform& transform);
  void AddImage(const Image& image, const std::array<Vector3, 4>& corners, const Color& color);
  void AddRawImage(const RawImage& image, const std::array<Vector3, 4>& corners, const Color& color);
  void AddText(const TextGraphic& text, const std::array<Vector3, 4>& corners, const Color& color);
  // Makes the pending vertices draw with `mode` and `texture`, drawing what
  // is pending first when either differs.
  void Use(ShadeMode mode, GLuint texture);
  void Flush();

  DrawBatch& _batch;
  const FontAtlas& _font;
  TextureCache& _textures;
  std::vector<GlVertex> _vertices;
  ShadeMode _mode = ShadeMode::Textured;
  GLuint _texture = 0;
  std::vector<std::string> _lines;
};

}  // namespace engine
