#pragma once
// A TrueType font baked once into a single-channel GL texture, and the glyph
// quads to draw a line of it.
//
// Baked: printable ASCII, the Latin-1 Supplement (U+00A0..U+00FF) and the
// few general punctuation marks and spaces that names, translations and
// culture-formatted numbers use (thin and narrow no-break spaces, dashes,
// curly quotes, the ellipsis, the euro sign), and U+FFFD for undecodable
// bytes. Any other character, and a baked one the font lacks, draws the
// font's missing-glyph box with its advance; control characters draw nothing
// and take no room.
//
// Small text stays readable: the atlas has mipmaps sampled trilinearly, and
// glyphs sit kPadding texels apart so the levels up to kMaxMipLevel (text
// drawn down to an eighth of the bake height) do not blend neighbours in.
//
// Units: the atlas is baked at kBakeHeight pixels per em; callers scale the
// quads to the size they draw.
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
  static constexpr int kAtlasSize = 1024;
  static constexpr int kPadding = 8;
  static constexpr int kMaxMipLevel = 3;

  // One glyph at a pen position: the quad relative to the pen on the
  // baseline (y down, bake pixels) and its texture coordinates.
  struct Quad {
    float x0, y0, x1, y1;
    float s0, t0, s1, t1;
    // Nothing to draw (spaces, control characters).
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
  };

  FontAtlas() = default;
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // The code points baked besides the missing-glyph box, ascending.
  static const std::vector<char32_t>& BakedCodePoints();

  // Reads and bakes the font file. False when it cannot be read, is not a
  // usable TrueType font or does not fit the atlas; the atlas then stays
  // empty.
  bool Load(const std::string& path);
  bool Loaded() const { return _texture != 0; }
  GLuint Texture() const { return _texture; }
  // Distance from the top of a line to its baseline, in bake pixels.
  float Ascent() const { return _ascent; }
  // Whether the code point draws a glyph of its own (not the missing box).
  bool HasGlyph(char32_t codePoint) const;

  // Advance of `text` (UTF-8, decoded as NextCodePoint does) in bake pixels.
  float Measure(std::string_view text) const;
  // The glyph quad for the code point at the pen position `penX`; advances it.
  Quad Glyph(char32_t codePoint, float& penX) const;

 private:
  struct Baked {
    unsigned short x0, y0, x1, y1;
    float xoff, yoff, xoff2, yoff2, xadvance;
  };
  // The glyph drawn for `codePoint`; null for control characters.
  const Baked* Find(char32_t codePoint) const;

  GLuint _texture = 0;
  float _ascent = 0.0f;
  // _chars[0] is the missing-glyph box; _chars[i + 1] draws BakedCodePoints()[i].
  std::vector<Baked> _chars;
  // Per baked code point: the font maps it (else it shows the box).
  std::vector<bool> _mapped;
};

}  // namespace engine
