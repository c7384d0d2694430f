/*
 * Measures label text without font data by counting UTF-8 code points per line and scaling by the
 * font size.
 */
#include "engine/rendering/GUIStyle.h"

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

int CodePoints(const std::string& text, std::size_t begin, std::size_t end) {
  int count = 0;
  for (std::size_t i = begin; i < end; ++i) {
    // UTF-8 continuation bytes (10xxxxxx) are skipped, so a two-byte character counts once.
    if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u) ++count;
  }
  return count;
}

}  // namespace

Vector2 GUIStyle::CalcSize(const GUIContent& content) const {
  const float em = static_cast<float>(fontSize > 0 ? fontSize : kDefaultFontSize);
  int widest = 0;
  int lines = 0;
  std::size_t start = 0;
  const std::string& text = content.text;
  // With <=, empty text still counts as one line and a trailing newline adds one; "ab\nabc" at
  // size 10 gives (15, 24).
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    widest = std::max(widest, CodePoints(text, start, end));
    ++lines;
    start = end + 1;
  }
  return {static_cast<float>(widest) * 0.5f * em, static_cast<float>(lines) * 1.2f * em};
}

}  // namespace engine
