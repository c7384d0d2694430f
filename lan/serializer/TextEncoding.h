#pragma once
// Text conversions of the text converters. Texts are held as UTF-8 in
// std::string. Invalid UTF-8 or UTF-16 decodes to U+FFFD, one per maximal
// invalid subpart (the Unicode recommendation), so decoding any bytes yields
// valid UTF-8.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace lan {

class TextEncoding {
 public:
  static constexpr char32_t kReplacement = 0xFFFD;

  // Decodes the code point at `pos` and advances past it; an invalid
  // sequence yields kReplacement and advances past its maximal subpart.
  static char32_t NextCodePoint(std::string_view text, size_t& pos);

  static bool IsValidUtf8(std::string_view text);
  static void AppendUtf8(std::string& out, char32_t codePoint);
  // The bytes as UTF-8 text, invalid parts replaced.
  static std::string FromUtf8(std::span<const uint8_t> bytes);
  // The same text written over `out`, reusing its storage when the bytes
  // are valid UTF-8 (no temporary).
  static void AssignUtf8(std::span<const uint8_t> bytes, std::string& out);

  // UTF-16 code units (2 bytes each) of `text`, invalid parts as U+FFFD.
  static size_t Utf16Length(std::string_view text);
  // Writes `text` as UTF-16 little-endian into `out`, which holds exactly
  // 2 * Utf16Length(text) bytes.
  static void ToUtf16LE(std::string_view text, uint8_t* out);
  // UTF-16 little-endian bytes as UTF-8; a lone surrogate or an odd last
  // byte becomes U+FFFD.
  static std::string FromUtf16LE(std::span<const uint8_t> bytes);

  // Characters (code points, or invalid parts) of `text`: one ASCII byte each.
  static size_t AsciiLength(std::string_view text);
  // Writes `text` as ASCII into `out` (AsciiLength(text) bytes); a character
  // outside 7-bit ASCII becomes '?'.
  static void ToAscii(std::string_view text, uint8_t* out);
  // ASCII bytes as text; a byte above 7F becomes '?'.
  static std::string FromAscii(std::span<const uint8_t> bytes);
};

}  // namespace lan
