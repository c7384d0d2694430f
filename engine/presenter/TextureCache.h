#pragma once
// GL copies of the engine's textures, made on first use and kept while the
// engine texture lives. A Texture2D is uploaded once, and again only when its
// version (Apply count) or size moved since the last upload: pixels written
// without Apply stay off the GPU, as the engine texture's contract says.
// Sampling follows the texture's filter mode (Point: nearest; Bilinear;
// Trilinear: bilinear between mipmap levels), and the wrap the caller asks
// for, since a sprite's picture must not wrap round while a raw image's uv
// rect may tile.
//
// Collect frees the GL copies of engine textures that are gone; the drawer
// calls it once a frame, which costs one id lookup per cached texture.
//
// Needs a current GL context for its whole life. Main thread only.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/presenter/Gl.h"
#include "engine/rendering/Texture.h"

namespace engine {

class TextureCache {
 public:
  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // A 1 x 1 opaque white texture: what untextured graphics sample.
  GLuint White() const { return _white; }

  // The GL texture holding `texture`'s current pixels, sampled with its
  // filter mode and `wrap`; 0 for kinds without CPU pixels to upload (render
  // textures), which callers draw untextured.
  GLuint Get(const Texture& texture, TextureWrapMode wrap);

  // Frees the GL textures whose engine texture was destroyed.
  void Collect();

  // GL textures held for engine textures (the white one not counted).
  std::size_t Count() const { return _entries.size(); }
  // Pixel uploads since construction, first ones included.
  int Uploads() const { return _uploads; }

 private:
  struct Entry {
    GLuint name = 0;
    int version = 0;
    int width = 0;
    int height = 0;
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Repeat;
    bool mipmapped = false;
  };

  GLuint _white = 0;
  std::unordered_map<ObjectId, Entry> _entries;
  std::vector<std::uint8_t> _bytes;
  int _uploads = 0;
};

}  // namespace engine
