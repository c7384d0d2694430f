#pragma once
// Which parts a number text may have when it is parsed.

#include <cstdint>

namespace engine {

enum class NumberStyles : uint32_t {
  None = 0,
  AllowLeadingWhite = 1 << 0,
  AllowTrailingWhite = 1 << 1,
  AllowLeadingSign = 1 << 2,
  AllowTrailingSign = 1 << 3,
  AllowParentheses = 1 << 4,
  AllowDecimalPoint = 1 << 5,
  AllowThousands = 1 << 6,
  AllowExponent = 1 << 7,

  Integer = AllowLeadingWhite | AllowTrailingWhite | AllowLeadingSign,
  // The default for floats: also thousands separators.
  Float = Integer | AllowDecimalPoint | AllowExponent,
  FloatThousands = Float | AllowThousands,
  // Every part above; currency symbols are not recognised.
  Any = FloatThousands | AllowTrailingSign | AllowParentheses,
};

constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
  return static_cast<NumberStyles>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasStyle(NumberStyles styles, NumberStyles flag) {
  return (static_cast<uint32_t>(styles) & static_cast<uint32_t>(flag)) != 0;
}

}  // namespace engine
