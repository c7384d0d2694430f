/*
 * Takes the sequence length from the lead byte, then folds in six bits from each continuation
 * byte. The position moves by the whole length only once every check has passed.
 */
#include "engine/presenter/Utf8.h"

namespace engine {

char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  if (pos >= text.size()) {
    pos = text.size();
    return kReplacementCharacter;
  }
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  std::size_t extra = 0;
  char32_t value = 0;
  // The smallest value each length may encode: anything below is an overlong form.
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    value = lead & 0x1F;
    least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    value = lead & 0x0F;
    least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    value = lead & 0x07;
    least = 0x10000;
  } else {
    ++pos;
    return kReplacementCharacter;
  }
  // A sequence needs extra + 1 bytes: with two left and extra 2, it is truncated.
  if (text.size() - pos <= extra) {
    ++pos;
    return kReplacementCharacter;
  }
  for (std::size_t i = 1; i <= extra; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return kReplacementCharacter;
    }
    // Bytes C3 A9 give 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    value = (value << 6) | (next & 0x3F);
  }
  // Rejects C0 80, for example, which decodes to 0, below its least of 0x80.
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++pos;
    return kReplacementCharacter;
  }
  pos += extra + 1;
  return value;
}

}  // namespace engine
