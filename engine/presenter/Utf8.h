#pragma once
// Decoding of the UTF-8 strings the UI model holds, one code point at a time.

#include <cstddef>
#include <string_view>

namespace engine {

// The code point replacing bytes that are not well-formed UTF-8.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point of `text` starting at byte `pos` and moves `pos`
// past it. Bytes that do not start a well-formed sequence (a stray
// continuation byte, a truncated or interrupted sequence, an overlong form,
// a surrogate, anything past U+10FFFF) give U+FFFD and advance one byte, so
// the next call resynchronises on the following byte. Never reads at or past
// text.size(); called with pos >= text.size() it returns U+FFFD and leaves
// pos at text.size().
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

}  // namespace engine
