/*
 * Keeps a colour image in memory and, beside it, a list of the draws and clears submitted to it.
 * Clear fills the image, Rasterize shades triangles into it on the CPU, and Record stores
 * submissions. These three call Create first, so storage appears on first use and again after
 * Release. The active target is held by Graphics, not here.
 */
#include "engine/rendering/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/rendering/Graphics.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/Shader.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits, std::string name)
    : Texture(std::move(name), 1, 1), _depthBits(std::max(0, depthBits)) {
  // A refused size leaves the 1 by 1 passed to Texture.
  if (CheckSize(width, height, "RenderTexture")) {
    _width = width;
    _height = height;
  }
}

bool RenderTexture::Create() {
  // An existing image is kept as it is; only a new one starts out clear.
  if (!_created) {
    _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), Color::clear);
    _created = true;
  }
  return true;
}

void RenderTexture::Release() {
  _pixels.clear();
  _pixels.shrink_to_fit();
  _draws.clear();
  _created = false;
}

RenderTexture* RenderTexture::Active() { return Graphics::Current().ActiveTarget(); }
void RenderTexture::SetActive(RenderTexture* texture) { Graphics::Current().SetActiveTarget(texture); }

void RenderTexture::Clear(bool clearDepth, bool clearColor, const Color& color) {
  Create();
  // The fill replaces every pixel, so earlier draws no longer matter and are dropped. This comes
  // before Record, which makes the clear the first entry of the new list; a depth-only clear is
  // appended instead.
  if (clearColor) {
    std::fill(_pixels.begin(), _pixels.end(), color);
    _draws.clear();
  }
  DrawSubmission clear;
  clear.kind = DrawKind::Clear;
  clear.target = Handle<RenderTexture>(this);
  clear.clearColor = color;
  clear.clearColorBuffer = clearColor;
  clear.clearDepth = clearDepth;
  Record(clear);
}

Color RenderTexture::GetPixel(int x, int y) const {
  if (!_created) return Color::clear;
  // Positions outside the image read the nearest edge pixel.
  x = std::clamp(x, 0, _width - 1);
  y = std::clamp(y, 0, _height - 1);
  return _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)];
}

void RenderTexture::Rasterize(const Mesh& mesh, const Matrix4x4& matrix, const Material& material, int pass,
                              int subMesh) {
  const Shader* shader = material.GetShader();
  // Without a CPU program nothing is drawn and no storage is created.
  if (shader == nullptr || !shader->CpuProgram().IsSet()) return;
  const ShaderCpuProgram& program = shader->CpuProgram();
  Create();
  const auto& vertices = mesh.Vertices();
  std::vector<Vector2> pixels(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vector2 viewport = program.toViewport(material, matrix.MultiplyPoint3x4(vertices[i]));
    pixels[i] = {viewport.x * static_cast<float>(_width), viewport.y * static_cast<float>(_height)};
  }
  // Twice the signed area of a, b and the point; its sign tells the side of the line. For (0,0),
  // (4,0), (0,4) the area is 16, and the pixel centre (1.5, 1.5) gets weights 4, 6 and 6, so it is
  // inside. At (3.5, 3.5) w0 is -12, so that pixel is skipped.
  const auto edge = [](const Vector2& a, const Vector2& b, float px, float py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
  };
  // A negative subMesh draws every sub-mesh, in order.
  const int first = subMesh < 0 ? 0 : subMesh;
  const int last = subMesh < 0 ? mesh.SubMeshCount() - 1 : subMesh;
  for (int sub = first; sub <= last; ++sub) {
    if (mesh.GetTopology(sub) != MeshTopology::Triangles) continue;
    const std::vector<int>& indices = mesh.GetIndices(sub);
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
      const auto ia = static_cast<std::size_t>(indices[t]);
      const auto ib = static_cast<std::size_t>(indices[t + 1]);
      const auto ic = static_cast<std::size_t>(indices[t + 2]);
      // Vertices may have shrunk after the indices were set.
      if (ia >= pixels.size() || ib >= pixels.size() || ic >= pixels.size()) continue;
      const Vector2 a = pixels[ia], b = pixels[ib], c = pixels[ic];
      const float area = edge(a, b, c.x, c.y);
      // A triangle without area covers nothing, and a non-finite corner gives no usable edges.
      if (area == 0.0f || !std::isfinite(area)) continue;
      const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
      const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
      const int x0 = std::max(0, static_cast<int>(std::floor(std::max(minX, -1.0f))));
      const int x1 = std::min(_width - 1, static_cast<int>(std::ceil(std::min(maxX, static_cast<float>(_width)))));
      const int y0 = std::max(0, static_cast<int>(std::floor(std::max(minY, -1.0f))));
      const int y1 = std::min(_height - 1, static_cast<int>(std::ceil(std::min(maxY, static_cast<float>(_height)))));
      for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
          const float px = static_cast<float>(x) + 0.5f;
          const float py = static_cast<float>(y) + 0.5f;
          float w0 = edge(b, c, px, py), w1 = edge(c, a, px, py), w2 = edge(a, b, px, py);
          // Flipping the signs lets triangles of either winding be drawn; none are culled as back
          // faces.
          if (area < 0.0f) {
            w0 = -w0;
            w1 = -w1;
            w2 = -w2;
          }
          if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
          Color& pixel = _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)];
          // The shader gets the present colour and its result replaces it. There is no depth test,
          // so later triangles go over earlier ones.
          pixel = program.shade(material, pass, pixel);
        }
      }
    }
  }
}

void RenderTexture::Record(DrawSubmission submission) {
  Create();
  // The target is set to this texture whatever the caller filled in.
  submission.target = Handle<RenderTexture>(this);
  // At the limit the older half goes at once, so the shift is not repeated on each new draw.
  // _drawCount keeps counting and can exceed the list's size.
  if (_draws.size() >= kMaxRecordedDraws) _draws.erase(_draws.begin(), _draws.begin() + kMaxRecordedDraws / 2);
  _draws.push_back(std::move(submission));
  ++_drawCount;
}

}  // namespace engine
