/*
 * Draws the active root canvases in pixel coordinates, walking each object tree parents first so
 * that later graphics blend over earlier ones. Each visible graphic becomes triangles appended to
 * the shared _vertices, which belong to the current shade mode and texture. Use flushes the
 * pending triangles when either changes, so it has to be called before the vertices it applies to
 * are added, and Draw flushes the last batch. Rectangles are passed as four corners: index 0 is
 * the origin, 3 lies along the width and 1 along the height.
 */
#include "engine/presenter/CanvasDrawer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/presenter/Utf8.h"
#include "engine/rendering/Sprite.h"
#include "engine/rendering/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"

namespace engine {
namespace {

using Corners = std::array<Vector3, 4>;

// A point of the rectangle at fractions (u, v) of its width and height.
Vector3 At(const Corners& c, float u, float v) { return c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v; }

// The vertex at fractions (fx, fy) of the rectangle, sampling the same
// fractions of the texture region `uv`.
GlVertex Vertex(const Corners& c, float fx, float fy, const Rect& uv, const Color& color) {
  const Vector3 p = At(c, fx, fy);
  return {p.x, p.y, 0.0f, 0.0f, 0.0f, 1.0f, color.r, color.g, color.b, color.a,
          uv.x + fx * uv.width, uv.y + fy * uv.height};
}

// Emits two triangles that share the diagonal from a to d. The fractions cut position and texture
// alike, so u1 = 0.25 shows the left quarter of the picture instead of squeezing all of it.
void AddQuad(std::vector<GlVertex>& out, const Corners& c, float u0, float v0, float u1, float v1, const Rect& uv,
             const Color& color) {
  const GlVertex a = Vertex(c, u0, v0, uv, color);
  const GlVertex b = Vertex(c, u1, v0, uv, color);
  const GlVertex d = Vertex(c, u1, v1, uv, color);
  const GlVertex e = Vertex(c, u0, v1, uv, color);
  out.insert(out.end(), {a, b, d, a, d, e});
}

// The largest rectangle of `aspect` (width over height) centred in `c`.
Corners FitAspect(const Corners& c, float aspect) {
  const float width = (c[3] - c[0]).magnitude();
  const float height = (c[1] - c[0]).magnitude();
  // The negated comparisons also catch NaN, and an empty rectangle leaves here before it can
  // divide by zero.
  if (!(aspect > 0.0f) || !(width > 0.0f) || !(height > 0.0f)) return c;
  float fx = 1.0f, fy = 1.0f;
  // A 200 by 100 rectangle with aspect 1 gets fx = 0.5 and x0 = 0.25, the middle half of the
  // width.
  if (width / height > aspect) fx = height * aspect / width;
  else fy = width / aspect / height;
  const float x0 = (1.0f - fx) * 0.5f, y0 = (1.0f - fy) * 0.5f;
  return {At(c, x0, y0), At(c, x0, y0 + fy), At(c, x0 + fx, y0 + fy), At(c, x0 + fx, y0)};
}

// Where a ray from `centre` (unit-square fractions) at `angle` leaves the square.
Vector2 RayToEdge(const Vector2& centre, float angle) {
  const float dx = std::cos(angle);
  const float dy = std::sin(angle);
  float t = 1e9f;
  // The nearest side the ray heads for wins. The small threshold matters at pi / 2, where the
  // float cosine is slightly off zero: from centre (0, 0) a tiny negative dx would give t = 0 and
  // collapse the ray onto the centre instead of reaching (0, 1).
  if (dx > 1e-6f) t = std::min(t, (1.0f - centre.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -centre.x / dx);
  if (dy > 1e-6f) t = std::min(t, (1.0f - centre.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -centre.y / dy);
  return {centre.x + dx * t, centre.y + dy * t};
}

// Radial fills: the fan's centre and, for a clockwise fill, its start angle
// (radians, counter-clockwise from +x), per origin.
struct RadialSetup {
  Vector2 centre;
  float clockwiseStart;
  float span;
};

RadialSetup Radial(FillMethod method, int origin) {
  constexpr float pi = std::numbers::pi_v<float>;
  // The remainder keeps the sign of a negative origin, so 4 is added before the second one: -1
  // becomes 3.
  origin = ((origin % 4) + 4) % 4;
  if (method == FillMethod::Radial90) {
    // The centre is a corner, and the quarter turn clockwise from the start stays inside the
    // square: origin 0 sweeps from straight up to the right.
    const Vector2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const float starts[4] = {pi / 2, 0, -pi / 2, pi};
    return {centres[origin], starts[origin], pi / 2};
  }
  if (method == FillMethod::Radial180) {
    const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    const float starts[4] = {pi, pi / 2, 0, -pi / 2};
    return {centres[origin], starts[origin], pi};
  }
  // Methods other than the two above get a full turn about the middle; origin 0 starts straight
  // down.
  const float starts[4] = {-pi / 2, 0, pi / 2, pi};
  return {{0.5f, 0.5f}, starts[origin], 2 * pi};
}

}  // namespace

void CanvasDrawer::Draw(int width, int height) {
  _textures.Collect();
  std::vector<Canvas*> roots;
  for (Canvas* canvas : Object::FindAllObjectsOfType<Canvas>()) {
    // Only roots are collected, because Walk reaches nested canvases through their parents and
    // they would otherwise be drawn twice.
    if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) roots.push_back(canvas);
  }
  // Stable, so canvases with equal sorting orders keep the order in which they were found.
  std::stable_sort(roots.begin(), roots.end(),
                   [](Canvas* a, Canvas* b) { return a->EffectiveSortingOrder() < b->EffectiveSortingOrder(); });
  // Maps pixels to clip space with the origin at the bottom left: at width 800, x = 0 gives -1,
  // 400 gives 0 and 800 gives 1. Both sizes must be above zero.
  Matrix4x4 ortho = Matrix4x4::identity;
  ortho.m00 = 2.0f / static_cast<float>(width);
  ortho.m11 = 2.0f / static_cast<float>(height);
  ortho.m03 = -1.0f;
  ortho.m13 = -1.0f;
  glViewport(0, 0, width, height);
  // Drawing order alone decides what covers what, and without culling a mirrored rectangle still
  // shows.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha uses a source factor of one, so half-transparent paint over an opaque target leaves
  // alpha at 0.5 + 0.5 = 1 and not 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  _batch.SetViewProjection(ortho);
  _batch.SetCamera({}, FogUniforms{});
  _vertices.clear();
  for (Canvas* canvas : roots) Walk(canvas->GetTransform());
  Flush();
}

void CanvasDrawer::Walk(const Transform& transform) {
  const GameObject& object = transform.GetGameObject();
  if (!object.ActiveInHierarchy()) return;
  // A disabled canvas hides its whole subtree, whereas a disabled or fully transparent graphic
  // skips only itself and its children are still walked.
  if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas != nullptr && !canvas->Enabled()) return;
  const Graphic* graphic = object.GetComponent<Graphic>();
  const RectTransform* rect = object.GetComponent<RectTransform>();
  if (graphic != nullptr && rect != nullptr && graphic->IsActiveAndEnabled()) {
    Color color = graphic->color;
    color.a *= CanvasGroup::CombinedAlpha(object);
    if (color.a > 0.0f) {
      const Corners corners = rect->WorldCorners();
      if (const auto* image = dynamic_cast<const Image*>(graphic)) {
        AddImage(*image, corners, color);
      } else if (const auto* raw = dynamic_cast<const RawImage*>(graphic)) {
        AddRawImage(*raw, corners, color);
      } else if (const auto* text = dynamic_cast<const TextGraphic*>(graphic)) {
        AddText(*text, corners, color);
      }
    }
  }
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) Walk(*transform.GetChild(i));
}

void CanvasDrawer::Use(ShadeMode mode, GLuint texture) {
  // Neighbouring graphics with the same mode and texture share one draw call.
  if (mode == _mode && texture == _texture) return;
  // Has to run before the two fields change, since the pending vertices are drawn with the old
  // values.
  Flush();
  _mode = mode;
  _texture = texture;
}

void CanvasDrawer::Flush() {
  if (_vertices.empty()) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _texture);
  _batch.Draw(GL_TRIANGLES, _mode, _vertices);
  _vertices.clear();
}

void CanvasDrawer::AddImage(const Image& image, const Corners& drawn, const Color& color) {
  // Without a sprite, or when its texture yields no GL name, the quad samples the white texture
  // and shows the plain colour.
  GLuint texture = _textures.White();
  Rect uv(0.0f, 0.0f, 1.0f, 1.0f);
  Corners corners = drawn;
  if (const Sprite* sprite = image.GetSprite()) {
    const Rect& region = sprite->GetRect();
    if (image.preserveAspect && (image.type == ImageType::Simple || image.type == ImageType::Filled) &&
        region.height > 0.0f) {
      corners = FitAspect(drawn, region.width / region.height);
    }
    // A sprite's picture is one region, not a tile: its edges clamp instead
    // of blending in the opposite edge.
    if (const Texture* source = sprite->GetTexture()) {
      if (const GLuint name = _textures.Get(*source, TextureWrapMode::Clamp); name != 0) {
        texture = name;
        const float w = static_cast<float>(source->Width());
        const float h = static_cast<float>(source->Height());
        // Converts the region from pixels to texture fractions: x 64 and width 32 in a texture 128
        // wide become 0.5 and 0.25.
        uv = Rect(region.x / w, region.y / h, region.width / w, region.height / h);
      }
    }
  }
  Use(ShadeMode::Textured, texture);
  const float fill = image.FillAmount();
  // A full fill needs no fan, so radial images at 1 also take the single quad.
  if (image.type != ImageType::Filled || fill >= 1.0f) {
    AddQuad(_vertices, corners, 0, 0, 1, 1, uv, color);
    return;
  }
  if (fill <= 0.0f) return;
  switch (image.fillMethod) {
    case FillMethod::Horizontal:
      // Origin 1 fills from the far side: a fill of 0.25 covers the fractions 0.75 to 1.
      if (image.fillOrigin == 1) AddQuad(_vertices, corners, 1 - fill, 0, 1, 1, uv, color);
      else AddQuad(_vertices, corners, 0, 0, fill, 1, uv, color);
      return;
    case FillMethod::Vertical:
      if (image.fillOrigin == 1) AddQuad(_vertices, corners, 0, 1 - fill, 1, 1, uv, color);
      else AddQuad(_vertices, corners, 0, 0, 1, fill, uv, color);
      return;
    default: break;
  }
  const RadialSetup setup = Radial(image.fillMethod, image.fillOrigin);
  const float sweep = setup.span * fill;
  // Counter-clockwise fills start where a full clockwise fill would end.
  const float start = image.fillClockwise ? setup.clockwiseStart : setup.clockwiseStart - setup.span;
  // Angles grow counter-clockwise, so a clockwise sweep subtracts.
  const float direction = image.fillClockwise ? -1.0f : 1.0f;
  // One step per 3.75 degrees, rounded up, and at least two: a quarter-turn fill at 0.5 sweeps 45
  // degrees in about 12 steps.
  const int steps = std::max(2, static_cast<int>(std::ceil(sweep / (std::numbers::pi_v<float> / 48.0f))));
  const GlVertex centre = Vertex(corners, setup.centre.x, setup.centre.y, uv, color);
  Vector2 previous = RayToEdge(setup.centre, start);
  for (int i = 1; i <= steps; ++i) {
    // Computed from i rather than summed up, so rounding errors do not build up along the fan.
    const float angle = start + direction * sweep * static_cast<float>(i) / static_cast<float>(steps);
    const Vector2 next = RayToEdge(setup.centre, angle);
    _vertices.insert(_vertices.end(), {centre, Vertex(corners, previous.x, previous.y, uv, color),
                                       Vertex(corners, next.x, next.y, uv, color)});
    previous = next;
  }
}

void CanvasDrawer::AddRawImage(const RawImage& image, const Corners& corners, const Color& color) {
  GLuint texture = _textures.White();
  if (const Texture* source = image.GetTexture()) {
    // The uv rect may reach past the texture to tile it: the texture's own
    // wrap mode decides.
    if (const GLuint name = _textures.Get(*source, source->wrapMode); name != 0) texture = name;
  }
  Use(ShadeMode::Textured, texture);
  AddQuad(_vertices, corners, 0, 0, 1, 1, image.uvRect, color);
}

void CanvasDrawer::AddText(const TextGraphic& text, const Corners& corners, const Color& color) {
  if (!_font.Loaded()) return;
  // Has to stay alive through the line breaking, because the paragraph views point into it.
  const std::string visible = text.VisibleText();
  if (visible.empty()) return;
  const float left = corners[0].x;
  const float bottom = corners[0].y;
  const float width = corners[3].x - corners[0].x;
  const float height = corners[1].y - corners[0].y;
  // Canvas units to pixels: the rectangle's drawn width over its own width.
  const RectTransform* rect = text.GetRectTransform();
  const float rectWidth = rect != nullptr ? rect->GetRect().width : 0.0f;
  // A rectangle 200 units wide drawn over 400 pixels gives 2, so font size 20 is drawn 40 pixels
  // high.
  const float unit = rectWidth > 0.0f ? width / rectWidth : 1.0f;
  const float scale = text.FontSize() * unit / FontAtlas::kBakeHeight;
  const FontAsset* asset = text.Font();
  const float lineHeight = (asset != nullptr ? asset->lineHeight : 1.2f) * text.FontSize() * unit;

  _lines.clear();
  // Zero stands for no wrapping in the test below.
  const float wrapWidth = text.WordWrapping() ? width : 0.0f;
  std::size_t begin = 0;
  // The bound includes the end, so a trailing line break still yields an empty last line and empty
  // text between breaks keeps its height.
  while (begin <= visible.size()) {
    std::size_t end = visible.find('\n', begin);
    if (end == std::string::npos) end = visible.size();
    const std::string_view paragraph(visible.data() + begin, end - begin);
    std::string line;
    std::size_t word = 0;
    while (word <= paragraph.size()) {
      std::size_t space = paragraph.find(' ', word);
      if (space == std::string_view::npos) space = paragraph.size();
      const std::string_view piece = paragraph.substr(word, space - word);
      const std::string candidate = line.empty() ? std::string(piece) : line + " " + std::string(piece);
      // A word that would overflow starts a new line. An empty line takes any word, so one wider
      // than the rectangle stands alone and sticks out instead of looping or being split.
      if (!line.empty() && wrapWidth > 0.0f && _font.Measure(candidate) * scale > wrapWidth) {
        _lines.push_back(line);
        line = std::string(piece);
      } else {
        line = candidate;
      }
      // After the last word this goes one past the length, which ends the loop.
      word = space + 1;
    }
    _lines.push_back(line);
    begin = end + 1;
  }

  const float block = lineHeight * static_cast<float>(_lines.size());
  float top = bottom + height;  // Top
  switch (text.verticalAlignment) {
    // With height 100 and a block of 60 the top lies 80 above the bottom, leaving 20 on either
    // side.
    case VerticalTextAlignment::Middle: top = bottom + (height + block) * 0.5f; break;
    case VerticalTextAlignment::Bottom: top = bottom + block; break;
    default: break;
  }
  // The first baseline sits the font's ascent below the top, centred in the
  // line's height.
  Use(ShadeMode::Text, _font.Texture());
  const float ascent = _font.Ascent() * scale;
  // Half of the line height beyond the font size goes above the text: 48 against 40 pixels gives
  // 4.
  const float lead = (lineHeight - text.FontSize() * unit) * 0.5f;
  for (std::size_t i = 0; i < _lines.size(); ++i) {
    const std::string& line = _lines[i];
    const float lineWidth = _font.Measure(line) * scale;
    float x = left;
    if (text.horizontalAlignment == HorizontalTextAlignment::Center) x = left + (width - lineWidth) * 0.5f;
    if (text.horizontalAlignment == HorizontalTextAlignment::Right) x = left + width - lineWidth;
    const float baseline = top - lead - ascent - lineHeight * static_cast<float>(i);
    float pen = 0.0f;
    for (std::size_t pos = 0; pos < line.size();) {
      // The calls advance pos and pen themselves, so the loop has no step of its own and skipping
      // an empty glyph still moves on.
      const FontAtlas::Quad q = _font.Glyph(NextCodePoint(line, pos), pen);
      if (q.Empty()) continue;
      const float x0 = x + q.x0 * scale, x1 = x + q.x1 * scale;
      // Glyph offsets grow downwards from the baseline while canvas y grows upwards, hence the
      // subtraction; y1 is therefore the lower edge and pairs with t1.
      const float y0 = baseline - q.y0 * scale, y1 = baseline - q.y1 * scale;
      const auto v = [&](float px, float py, float s, float t) {
        return GlVertex{px, py, 0.0f, 0.0f, 0.0f, 1.0f, color.r, color.g, color.b, color.a, s, t};
      };
      const GlVertex a = v(x0, y1, q.s0, q.t1), b = v(x1, y1, q.s1, q.t1), c = v(x1, y0, q.s1, q.t0),
                     d = v(x0, y0, q.s0, q.t0);
      _vertices.insert(_vertices.end(), {a, b, c, a, c, d});
    }
  }
}

}  // namespace engine
