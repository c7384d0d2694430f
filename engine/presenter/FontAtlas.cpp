#include "engine/presenter/FontAtlas.h"

#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace engine {

char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  std::size_t extra = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    value = lead & 0x07;
  } else {
    ++pos;
    return 0xFFFD;
  }
  if (pos + extra >= text.size()) {
    ++pos;
    return 0xFFFD;
  }
  for (std::size_t i = 1; i <= extra; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    value = (value << 6) | (byte(pos + i) & 0x3F);
  }
  pos += extra + 1;
  return value;
}

FontAtlas::~FontAtlas() {
  if (_texture) glDeleteTextures(1, &_texture);
}

bool FontAtlas::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // stb_truetype trusts the tables it reads, so a file that does not even
  // hold a font directory is refused before it looks.
  if (bytes.size() < 12 || stbtt_GetNumberOfFonts(bytes.data()) < 1) return false;
  stbtt_fontinfo info;
  if (stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)) == 0) return false;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(kAtlasSize) * kAtlasSize);
  std::vector<stbtt_bakedchar> baked(kCharCount);
  if (stbtt_BakeFontBitmap(bytes.data(), 0, kBakeHeight, pixels.data(), kAtlasSize, kAtlasSize, kFirstChar, kCharCount,
                           baked.data()) == 0) {
    return false;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  _ascent = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, kBakeHeight);
  _chars.clear();
  for (const stbtt_bakedchar& c : baked) _chars.push_back({c.x0, c.y0, c.x1, c.y1, c.xoff, c.yoff, c.xadvance});
  glGenTextures(1, &_texture);
  glBindTexture(GL_TEXTURE_2D, _texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

const FontAtlas::Baked& FontAtlas::Find(char32_t codePoint) const {
  if (codePoint < static_cast<char32_t>(kFirstChar) || codePoint >= static_cast<char32_t>(kFirstChar + kCharCount)) {
    codePoint = U'?';
  }
  return _chars[codePoint - static_cast<char32_t>(kFirstChar)];
}

float FontAtlas::Measure(std::string_view text) const {
  if (_chars.empty()) return 0.0f;
  float width = 0.0f;
  for (std::size_t pos = 0; pos < text.size();) width += Find(NextCodePoint(text, pos)).xadvance;
  return width;
}

FontAtlas::Quad FontAtlas::Glyph(char32_t codePoint, float& penX) const {
  const Baked& b = Find(codePoint);
  const float inv = 1.0f / static_cast<float>(kAtlasSize);
  Quad q{penX + b.xoff, b.yoff, penX + b.xoff + static_cast<float>(b.x1 - b.x0), b.yoff + static_cast<float>(b.y1 - b.y0),
         b.x0 * inv, b.y0 * inv, b.x1 * inv, b.y1 * inv};
  penX += b.xadvance;
  return q;
}

}  // namespace engine
