#pragma once
// A plain texture with CPU-side RGBA pixels, row by row from the bottom-left
// corner (pixel (0, 0) is bottom left). Sprites, UI images and material
// texture properties refer to textures by handle.
//
// Thread: main thread only.

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/rendering/Texture.h"

namespace engine {

class Texture2D final : public Texture {
 public:
  // A width x height texture filled with opaque white. A size outside
  // 1..kMaxSize is logged ("Texture2D size must be between 1 and 8192") and
  // gives a 1 x 1 texture.
  Texture2D(int width, int height, std::string name = "Texture2D");

  // Out-of-range coordinates are clamped to the edge (reads) or ignored
  // (writes).
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& color);
  const std::vector<Color>& GetPixels() const { return _pixels; }
  // `pixels` must hold Width() * Height() colours; another count is logged
  // ("SetPixels: wrong number of pixels") and changes nothing.
  void SetPixels(const std::vector<Color>& pixels);
  // Replaces size and pixels (image decoding writes through here). The same
  // size check as the constructor; on refusal nothing changes.
  bool Reinitialize(int width, int height);
  // Counts calls; the presenter uploads when the count moved.
  void Apply() { ++_version; }
  int Version() const { return _version; }

 private:
  std::vector<Color> _pixels;
  int _version = 0;
};

}  // namespace engine
