/*
 * Converts between UTF-8 strings and the UTF-16LE and ASCII byte forms used by the text
 * converters. Reading UTF-8 goes through one decoder, which turns malformed input into U+FFFD and
 * moves on, so the length functions and the matching writers walk a text identically. Callers size
 * the output buffer with the length function, because the writers do no bounds check of their own.
 */
#include "lan/serializer/TextEncoding.h"

namespace lan {
namespace {

bool InRange(uint8_t byte, uint8_t low, uint8_t high) { return byte >= low && byte <= high; }

// Decodes one code point at `pos`; `valid` is false for an invalid maximal
// subpart, which yields U+FFFD.
char32_t Decode(std::string_view text, size_t& pos, bool& valid) {
  valid = true;
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int length = 0;
  char32_t value = 0;
  // These bounds apply to the next continuation byte. Some lead bytes narrow them for the second
  // byte only, which rejects overlong forms such as E0 80 80.
  uint8_t low = 0x80;
  uint8_t high = 0xBF;
  // C0 and C1 are left out because they could only start overlong forms of ASCII.
  if (InRange(lead, 0xC2, 0xDF)) {
    length = 2;
    value = lead & 0x1Fu;
  } else if (InRange(lead, 0xE0, 0xEF)) {
    length = 3;
    value = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (InRange(lead, 0xF0, 0xF4)) {
    length = 4;
    value = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    ++pos;  // a stray continuation byte or a lead byte that is never valid
    valid = false;
    return TextEncoding::kReplacement;
  }
  ++pos;
  for (int i = 1; i < length; ++i) {
    // On failure pos stays at the offending byte, which is then decoded afresh: E2 82 41 gives one
    // U+FFFD, then A.
    if (pos >= text.size() || !InRange(byte(pos), low, high)) {
      valid = false;
      return TextEncoding::kReplacement;
    }
    // For C3 A9, value 3 shifted by 6 plus 29 hex gives E9, é.
    value = (value << 6) | (byte(pos) & 0x3Fu);
    ++pos;
    low = 0x80;
    high = 0xBF;
  }
  return value;
}

}  // namespace

// Needs pos < text.size(). It moves pos forward by at least one byte even on invalid input, so the
// loops below end.
char32_t TextEncoding::NextCodePoint(std::string_view text, size_t& pos) {
  bool valid = true;
  return Decode(text, pos, valid);
}

bool TextEncoding::IsValidUtf8(std::string_view text) {
  size_t pos = 0;
  bool valid = true;
  while (pos < text.size()) {
    if (static_cast<uint8_t>(text[pos]) < 0x80) {
      ++pos;
      continue;
    }
    Decode(text, pos, valid);
    if (!valid) return false;
  }
  return true;
}

// The code point is not checked; callers in this file pass no surrogates and nothing above
// U+10FFFF.
void TextEncoding::AppendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

void TextEncoding::AssignUtf8(std::span<const uint8_t> bytes, std::string& out) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Valid text is copied straight over out, which can reuse its storage; only invalid text is
  // rebuilt.
  if (IsValidUtf8(text)) {
    out.assign(text);
  } else {
    out = FromUtf8(bytes);
  }
}

std::string TextEncoding::FromUtf8(std::span<const uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (IsValidUtf8(text)) return std::string(text);
  std::string out;
  // A starting size only: one invalid byte grows to the three bytes of U+FFFD.
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) AppendUtf8(out, NextCodePoint(text, pos));
  return out;
}

// Must count as ToUtf16LE writes: one unit, or two from U+10000 up.
size_t TextEncoding::Utf16Length(std::string_view text) {
  size_t units = 0;
  size_t pos = 0;
  while (pos < text.size()) units += NextCodePoint(text, pos) >= 0x10000 ? 2 : 1;
  return units;
}

void TextEncoding::ToUtf16LE(std::string_view text, uint8_t* out) {
  const auto put = [&out](char32_t unit) {
    *out++ = static_cast<uint8_t>(unit & 0xFF);
    *out++ = static_cast<uint8_t>((unit >> 8) & 0xFF);
  };
  size_t pos = 0;
  while (pos < text.size()) {
    const char32_t codePoint = NextCodePoint(text, pos);
    if (codePoint >= 0x10000) {
      // U+1F600 leaves offset F600, giving the pair D83D DE00, written as 3D D8 00 DE.
      const char32_t offset = codePoint - 0x10000;
      put(0xD800 + (offset >> 10));
      put(0xDC00 + (offset & 0x3FF));
    } else {
      put(codePoint);
    }
  }
}

std::string TextEncoding::FromUtf16LE(std::span<const uint8_t> bytes) {
  std::string out;
  out.reserve(bytes.size());
  const size_t units = bytes.size() / 2;
  const auto unitAt = [&bytes](size_t i) {
    return static_cast<char32_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  };
  for (size_t i = 0; i < units; ++i) {
    const char32_t unit = unitAt(i);
    // The i + 1 < units test must come before unitAt(i + 1), which would otherwise read past the
    // end.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units && unitAt(i + 1) >= 0xDC00 &&
        unitAt(i + 1) <= 0xDFFF) {
      // D83D DE00 gives 10000 + F400 + 200 = 1F600 in hex; the extra ++i then passes the low half.
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, unit);
    }
  }
  if (bytes.size() % 2 != 0) AppendUtf8(out, kReplacement);
  return out;
}

// Counts decoded code points, not bytes, so é counts once, matching its single '?' in ToAscii.
size_t TextEncoding::AsciiLength(std::string_view text) {
  size_t characters = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    NextCodePoint(text, pos);
    ++characters;
  }
  return characters;
}

void TextEncoding::ToAscii(std::string_view text, uint8_t* out) {
  size_t pos = 0;
  while (pos < text.size()) {
    const char32_t codePoint = NextCodePoint(text, pos);
    *out++ = codePoint < 0x80 ? static_cast<uint8_t>(codePoint) : static_cast<uint8_t>('?');
  }
}

std::string TextEncoding::FromAscii(std::span<const uint8_t> bytes) {
  // Prefilled with '?', so only bytes below 80 hex need copying; C3 A9 reads as two '?'.
  std::string out(bytes.size(), '?');
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] < 0x80) out[i] = static_cast<char>(bytes[i]);
  }
  return out;
}

}  // namespace lan
