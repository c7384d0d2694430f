#pragma once
// A TrueType font baked once into a single-channel GL texture (printable
// ASCII; other characters draw as '?'), and the glyph quads to draw a line
// of it. Units: the atlas is baked at kBakeHeight pixels per em; callers
// scale the quads to the size they draw.
//
// Needs a current GL context for its whole life. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/presenter/Gl.h"

namespace engine {

class FontAtlas {
 public:
  static constexpr float kBakeHeight = 48.0f;
  static constexpr int kAtlasSize = 512;
  static constexpr int kFirstChar = 32;
  static constexpr int kCharCount = 95;

  // One glyph at a pen position: the quad relative to the pen on the
  // baseline (y down, bake pixels) and its texture coordinates.
  struct Quad {
    float x0, y0, x1, y1;
    float s0, t0, s1, t1;
  };

  FontAtlas() = default;
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // Reads and bakes the font file. False when it cannot be read or is not a
  // usable TrueType font; the atlas then stays empty.
  bool Load(const std::string& path);
  bool Loaded() const { return _texture != 0; }
  GLuint Texture() const { return _texture; }
  // Distance from the top of a line to its baseline, in bake pixels.
  float Ascent() const { return _ascent; }

  // Advance of `text` (UTF-8; each code point counts once) in bake pixels.
  float Measure(std::string_view text) const;
  // The glyph quad for the code point at the pen position `penX`; advances it.
  Quad Glyph(char32_t codePoint, float& penX) const;

 private:
  struct Baked {
    unsigned short x0, y0, x1, y1;
    float xoff, yoff, xadvance;
  };
  const Baked& Find(char32_t codePoint) const;

  GLuint _texture = 0;
  float _ascent = 0.0f;
  std::vector<Baked> _chars;
};

// Decodes the next UTF-8 code point of `text` at `pos` and moves past it;
// malformed bytes decode as U+FFFD one byte at a time.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

}  // namespace engine
