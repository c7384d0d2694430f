#pragma once
// A texture that cameras and immediate draws render into. Its colour buffer
// is CPU-backed: Clear fills it and tests read it back with GetPixel; every
// draw into it is recorded in Draws() in order (the presenter replays them on
// the GPU). The buffer is made on first use (Create, or any draw or clear).
//
// The record is bounded, since a texture may be drawn into every frame for
// a whole run: a clear of the colour buffer starts it anew (nothing drawn
// before it shows), and past kMaxRecordedDraws the oldest entries go.
// DrawCount() counts every draw ever recorded, so a reader can tell what is
// new since it last looked.
//
// Engine-owned (Object::Create<RenderTexture>(w, h, depth)); keep a Handle.
// Thread: main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/rendering/DrawSubmission.h"
#include "engine/rendering/Texture.h"

namespace engine {

class Material;
class Mesh;

class RenderTexture final : public Texture {
 public:
  // A size outside 1..kMaxSize is logged ("RenderTexture size must be
  // between 1 and 8192") and gives 1 x 1. `depthBits` 0: no depth buffer.
  RenderTexture(int width, int height, int depthBits = 0, std::string name = "RenderTexture");

  int DepthBits() const { return _depthBits; }
  bool IsCreated() const { return _created; }
  // Allocates the colour buffer (cleared to transparent black); true once
  // it exists.
  bool Create();
  // Frees the buffer and forgets the draws; the next use makes it again.
  void Release();

  // The target that immediate draws and clears go to; null: the screen.
  static RenderTexture* Active();
  static void SetActive(RenderTexture* texture);

  // Fills the colour buffer (when `clearColor`) and records the clear.
  void Clear(bool clearDepth, bool clearColor, const Color& color);
  Color GetPixel(int x, int y) const;

  // Everything drawn into this texture since it was created, in order.
  // Fills the pixels that the triangles of `mesh` (sub-mesh `subMesh`, or
  // all with -1) cover, through `material`'s shader's CPU program for
  // `pass`; without such a program nothing changes. A pixel is covered when
  // its centre lies inside a triangle (edges included).
  void Rasterize(const Mesh& mesh, const Matrix4x4& matrix, const Material& material, int pass,
                 int subMesh);

  const std::vector<DrawSubmission>& Draws() const { return _draws; }
  void Record(DrawSubmission submission);
  std::uint64_t DrawCount() const { return _drawCount; }
  static constexpr std::size_t kMaxRecordedDraws = 4096;

 private:
  int _depthBits = 0;
  bool _created = false;
  std::vector<Color> _pixels;
  std::vector<DrawSubmission> _draws;
  std::uint64_t _drawCount = 0;
};

}  // namespace engine
