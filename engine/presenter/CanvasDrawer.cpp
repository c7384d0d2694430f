#include "engine/presenter/CanvasDrawer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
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

GlVertex Flat(const Vector3& p, const Color& color) {
  return {p.x, p.y, 0.0f, 0.0f, 0.0f, 1.0f, color.r, color.g, color.b, color.a, 0.0f, 0.0f};
}

void AddQuad(std::vector<GlVertex>& out, const Corners& c, float u0, float v0, float u1, float v1, const Color& color) {
  const GlVertex a = Flat(At(c, u0, v0), color);
  const GlVertex b = Flat(At(c, u1, v0), color);
  const GlVertex d = Flat(At(c, u1, v1), color);
  const GlVertex e = Flat(At(c, u0, v1), color);
  out.insert(out.end(), {a, b, d, a, d, e});
}

// Where a ray from `centre` (unit-square fractions) at `angle` leaves the square.
Vector2 RayToEdge(const Vector2& centre, float angle) {
  const float dx = std::cos(angle);
  const float dy = std::sin(angle);
  float t = 1e9f;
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
  origin = ((origin % 4) + 4) % 4;
  if (method == FillMethod::Radial90) {
    const Vector2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const float starts[4] = {pi / 2, 0, -pi / 2, pi};
    return {centres[origin], starts[origin], pi / 2};
  }
  if (method == FillMethod::Radial180) {
    const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    const float starts[4] = {pi, pi / 2, 0, -pi / 2};
    return {centres[origin], starts[origin], pi};
  }
  const float starts[4] = {-pi / 2, 0, pi / 2, pi};
  return {{0.5f, 0.5f}, starts[origin], 2 * pi};
}

}  // namespace

void CanvasDrawer::Draw(int width, int height) {
  std::vector<Canvas*> roots;
  for (Canvas* canvas : Object::FindAllObjectsOfType<Canvas>()) {
    if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) roots.push_back(canvas);
  }
  std::stable_sort(roots.begin(), roots.end(),
                   [](Canvas* a, Canvas* b) { return a->EffectiveSortingOrder() < b->EffectiveSortingOrder(); });
  Matrix4x4 ortho = Matrix4x4::identity;
  ortho.m00 = 2.0f / static_cast<float>(width);
  ortho.m11 = 2.0f / static_cast<float>(height);
  ortho.m03 = -1.0f;
  ortho.m13 = -1.0f;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  _batch.SetViewProjection(ortho);
  _batch.SetCamera({}, FogUniforms{});
  _quads.clear();
  _glyphs.clear();
  for (Canvas* canvas : roots) Walk(canvas->GetTransform());
  FlushQuads();
}

void CanvasDrawer::Walk(const Transform& transform) {
  const GameObject& object = transform.GetGameObject();
  if (!object.ActiveInHierarchy()) return;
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
      } else if (dynamic_cast<const RawImage*>(graphic) != nullptr) {
        AddQuad(_quads, corners, 0, 0, 1, 1, color);
      } else if (const auto* text = dynamic_cast<const TextGraphic*>(graphic)) {
        AddText(*text, corners, color);
      }
    }
  }
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) Walk(*transform.GetChild(i));
}

void CanvasDrawer::AddImage(const Image& image, const Corners& corners, const Color& color) {
  const float fill = image.FillAmount();
  if (image.type != ImageType::Filled || fill >= 1.0f) {
    AddQuad(_quads, corners, 0, 0, 1, 1, color);
    return;
  }
  if (fill <= 0.0f) return;
  switch (image.fillMethod) {
    case FillMethod::Horizontal:
      if (image.fillOrigin == 1) AddQuad(_quads, corners, 1 - fill, 0, 1, 1, color);
      else AddQuad(_quads, corners, 0, 0, fill, 1, color);
      return;
    case FillMethod::Vertical:
      if (image.fillOrigin == 1) AddQuad(_quads, corners, 0, 1 - fill, 1, 1, color);
      else AddQuad(_quads, corners, 0, 0, 1, fill, color);
      return;
    default: break;
  }
  const RadialSetup setup = Radial(image.fillMethod, image.fillOrigin);
  const float sweep = setup.span * fill;
  // Counter-clockwise fills start where a full clockwise fill would end.
  const float start = image.fillClockwise ? setup.clockwiseStart : setup.clockwiseStart - setup.span;
  const float direction = image.fillClockwise ? -1.0f : 1.0f;
  const int steps = std::max(2, static_cast<int>(std::ceil(sweep / (std::numbers::pi_v<float> / 48.0f))));
  const GlVertex centre = Flat(At(corners, setup.centre.x, setup.centre.y), color);
  Vector2 previous = RayToEdge(setup.centre, start);
  for (int i = 1; i <= steps; ++i) {
    const float angle = start + direction * sweep * static_cast<float>(i) / static_cast<float>(steps);
    const Vector2 next = RayToEdge(setup.centre, angle);
    _quads.insert(_quads.end(), {centre, Flat(At(corners, previous.x, previous.y), color),
                                 Flat(At(corners, next.x, next.y), color)});
    previous = next;
  }
}

void CanvasDrawer::AddText(const TextGraphic& text, const Corners& corners, const Color& color) {
  if (!_font.Loaded()) return;
  const std::string visible = text.VisibleText();
  if (visible.empty()) return;
  const float left = corners[0].x;
  const float bottom = corners[0].y;
  const float width = corners[3].x - corners[0].x;
  const float height = corners[1].y - corners[0].y;
  // Canvas units to pixels: the rectangle's drawn width over its own width.
  const RectTransform* rect = text.GetRectTransform();
  const float rectWidth = rect != nullptr ? rect->GetRect().width : 0.0f;
  const float unit = rectWidth > 0.0f ? width / rectWidth : 1.0f;
  const float scale = text.FontSize() * unit / FontAtlas::kBakeHeight;
  const FontAsset* asset = text.Font();
  const float lineHeight = (asset != nullptr ? asset->lineHeight : 1.2f) * text.FontSize() * unit;

  _lines.clear();
  const float wrapWidth = text.WordWrapping() ? width : 0.0f;
  std::size_t begin = 0;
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
      if (!line.empty() && wrapWidth > 0.0f && _font.Measure(candidate) * scale > wrapWidth) {
        _lines.push_back(line);
        line = std::string(piece);
      } else {
        line = candidate;
      }
      word = space + 1;
    }
    _lines.push_back(line);
    begin = end + 1;
  }

  const float block = lineHeight * static_cast<float>(_lines.size());
  float top = bottom + height;  // Top
  switch (text.verticalAlignment) {
    case VerticalTextAlignment::Middle: top = bottom + (height + block) * 0.5f; break;
    case VerticalTextAlignment::Bottom: top = bottom + block; break;
    default: break;
  }
  // The first baseline sits the font's ascent below the top, centred in the
  // line's height.
  const float ascent = _font.Ascent() * scale;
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
      const FontAtlas::Quad q = _font.Glyph(NextCodePoint(line, pos), pen);
      const float x0 = x + q.x0 * scale, x1 = x + q.x1 * scale;
      const float y0 = baseline - q.y0 * scale, y1 = baseline - q.y1 * scale;
      const auto v = [&](float px, float py, float s, float t) {
        return GlVertex{px, py, 0.0f, 0.0f, 0.0f, 1.0f, color.r, color.g, color.b, color.a, s, t};
      };
      const GlVertex a = v(x0, y1, q.s0, q.t1), b = v(x1, y1, q.s1, q.t1), c = v(x1, y0, q.s1, q.t0),
                     d = v(x0, y0, q.s0, q.t0);
      _glyphs.insert(_glyphs.end(), {a, b, c, a, c, d});
    }
  }
  // Text keeps its place in the drawing order: what came before is drawn first.
  FlushQuads();
}

void CanvasDrawer::FlushQuads() {
  _batch.Draw(GL_TRIANGLES, ShadeMode::Unlit, _quads);
  _quads.clear();
  if (!_glyphs.empty()) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _font.Texture());
    _batch.Draw(GL_TRIANGLES, ShadeMode::Text, _glyphs);
    _glyphs.clear();
  }
}

}  // namespace engine
