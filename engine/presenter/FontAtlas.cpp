/*
 * Bakes a fixed set of characters from a font file into one coverage texture and answers text
 * layout questions from the result. Load fills three things that share the order of
 * BakedCodePoints: the packed glyph boxes, the flags for characters the font maps, and the
 * texture. Find turns a code point into a glyph box by binary search in that order, and Measure
 * and Glyph both go through it, so measured widths agree with the drawn pen movement.
 */
#include "engine/presenter/FontAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/presenter/Utf8.h"

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace engine {
namespace {

// A noncharacter that fonts leave unmapped: packed first, it gives the
// missing-glyph box (glyph 0) a place of its own, which the baked code points
// the font lacks then share.
constexpr char32_t kMissingProbe = 0xFFFF;

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

// The list must stay ascending, because HasGlyph and Find search it with lower_bound, and a
// position in it doubles as an index into _mapped and, plus one, into _chars. It holds 95 + 96 +
// 11 = 202 points.
const std::vector<char32_t>& FontAtlas::BakedCodePoints() {
  static const std::vector<char32_t> points = [] {
    std::vector<char32_t> p;
    for (char32_t c = 0x20; c < 0x7F; ++c) p.push_back(c);
    for (char32_t c = 0xA0; c <= 0xFF; ++c) p.push_back(c);
    // Thin space, en and em dashes, curly quotes, ellipsis, narrow no-break
    // space, euro sign, replacement character.
    for (char32_t c : {0x2009, 0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2026, 0x202F, 0x20AC, 0xFFFD}) {
      p.push_back(c);
    }
    return p;
  }();
  return points;
}

FontAtlas::~FontAtlas() {
  if (_texture) glDeleteTextures(1, &_texture);
}

bool FontAtlas::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  // stb_truetype keeps pointers into these bytes instead of copying them, so they must outlive the
  // last use of info, the glyph lookups near the end.
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // stb_truetype trusts the tables it reads, so a file that does not even
  // hold a font directory is refused before it looks.
  if (bytes.size() < 12 || stbtt_GetNumberOfFonts(bytes.data()) < 1) return false;
  stbtt_fontinfo info;
  if (stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)) == 0) return false;

  const std::vector<char32_t>& baked = BakedCodePoints();
  std::vector<int> points;
  points.push_back(static_cast<int>(kMissingProbe));
  for (char32_t c : baked) points.push_back(static_cast<int>(c));
  std::vector<stbtt_packedchar> packed(points.size());
  stbtt_pack_range range{};
  // A positive size is a pixel height from ascent to descent, the same scale that _ascent uses
  // below.
  range.font_size = kBakeHeight;
  range.array_of_unicode_codepoints = points.data();
  range.num_chars = static_cast<int>(points.size());
  range.chardata_for_range = packed.data();

  std::vector<unsigned char> pixels(static_cast<std::size_t>(kAtlasSize) * kAtlasSize);
  stbtt_pack_context pack;
  if (stbtt_PackBegin(&pack, pixels.data(), kAtlasSize, kAtlasSize, 0, kPadding, nullptr) == 0) return false;
  const int fitted = stbtt_PackFontRanges(&pack, bytes.data(), 0, &range, 1);
  stbtt_PackEnd(&pack);
  // Zero means at least one glyph found no room, which can happen after enlarging the baked list,
  // the bake height or the padding.
  if (fitted == 0) return false;

  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // The checks that can fail are all above, so a failed load changes no member. For example,
  // ascent 1900 and descent -500 give a scale of 48 / 2400 = 0.02 and an ascent of 38 pixels.
  _ascent = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, kBakeHeight);
  _chars.clear();
  for (const stbtt_packedchar& c : packed) {
    _chars.push_back({c.x0, c.y0, c.x1, c.y1, c.xoff, c.yoff, c.xoff2, c.yoff2, c.xadvance});
  }
  _mapped.clear();
  for (char32_t c : baked) _mapped.push_back(stbtt_FindGlyphIndex(&info, static_cast<int>(c)) != 0);

  glGenTextures(1, &_texture);
  glBindTexture(GL_TEXTURE_2D, _texture);
  // Rows are tightly packed bytes. This setting belongs to the context and stays in force for
  // later uploads.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
  // Set before the mipmaps are generated so that none are made past this level. At level 3 the 8
  // texel gap has shrunk to 8 / 2^3 = 1 texel.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kMaxMipLevel);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

bool FontAtlas::HasGlyph(char32_t codePoint) const {
  const std::vector<char32_t>& baked = BakedCodePoints();
  const auto it = std::lower_bound(baked.begin(), baked.end(), codePoint);
  if (_mapped.empty() || it == baked.end() || *it != codePoint) return false;
  return _mapped[static_cast<std::size_t>(it - baked.begin())];
}

// Null also when nothing is loaded. For 'A' (0x41) the search gives 33, so the result is
// _chars[34]; an unbaked character gets _chars[0].
const FontAtlas::Baked* FontAtlas::Find(char32_t codePoint) const {
  if (_chars.empty() || IsControl(codePoint)) return nullptr;
  const std::vector<char32_t>& baked = BakedCodePoints();
  const auto it = std::lower_bound(baked.begin(), baked.end(), codePoint);
  if (it == baked.end() || *it != codePoint) return &_chars[0];
  return &_chars[static_cast<std::size_t>(it - baked.begin()) + 1];
}

// Sums plain advances without kerning, as Glyph does. The loop relies on NextCodePoint to move pos
// forward.
float FontAtlas::Measure(std::string_view text) const {
  float width = 0.0f;
  for (std::size_t pos = 0; pos < text.size();) {
    if (const Baked* b = Find(NextCodePoint(text, pos))) width += b->xadvance;
  }
  return width;
}

FontAtlas::Quad FontAtlas::Glyph(char32_t codePoint, float& penX) const {
  const Baked* b = Find(codePoint);
  // A zero-area quad, for which Empty() is true; the pen stays put.
  if (b == nullptr) return {penX, 0, penX, 0, 0, 0, 0, 0};
  const float inv = 1.0f / static_cast<float>(kAtlasSize);
  const Quad q{penX + b->xoff, b->yoff, penX + b->xoff2, b->yoff2,
               b->x0 * inv, b->y0 * inv, b->x1 * inv, b->y1 * inv};
  // Moved after the quad is built, since the quad is placed from the old pen position.
  penX += b->xadvance;
  return q;
}

}  // namespace engine
