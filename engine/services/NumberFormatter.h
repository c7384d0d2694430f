#pragma once
// Number texts in a culture's symbols, with the format strings game code and
// designers write:
//   standard  G[n] (general; default 7 digits for floats, 15 for doubles, all
//             digits for integers), R (shortest round trip), F[n] (fixed,
//             default 2 decimals), N[n] (fixed with group separators), E[n]
//             (scientific, default 6 decimals), D[n] (integers only);
//   custom    "0" and "#" digit places, "." decimal point, "," group
//             separator between digit places or, just before the decimal
//             point or the end, a division by 1000 each, "%" (x100) and "‰"
//             (x1000), '...' "..." and \x literals, up to three sections
//             split by ";" (positive;negative;zero). Exponents in custom
//             formats are not supported (E is a literal there).
// Values are first taken to 7 significant digits (floats) or 15 (doubles);
// F, N, E, custom forms and G with a smaller precision then round those
// digits, halves away from zero (1.005f as "G3" is "1.01"). G with a larger
// precision (up to 17) shows the binary value's digits. A value that
// rounds to zero under a custom format with a zero section takes that
// section. An unknown standard format is misuse: a warning and the G form.
//
// Parsing follows NumberStyles; the culture's separators, signs and NaN and
// infinity symbols are recognised, and so are the look-alikes people and
// older culture data write for some of them: a plain, no-break or narrow
// no-break space for a no-break group separator, an apostrophe for a right
// single quotation mark, a hyphen-minus for the minus sign U+2212. A value
// out of the type's range fails.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/services/NumberFormatInfo.h"
#include "engine/services/NumberStyles.h"

namespace engine {

class NumberFormatter {
 public:
  // Significant digits a value of each type is taken to before formatting.
  static constexpr int kFloatDigits = 7;
  static constexpr int kDoubleDigits = 15;

  static std::string Format(double value, int sourceDigits, std::string_view format,
                            const NumberFormatInfo& info);
  static std::string Format(int64_t value, std::string_view format, const NumberFormatInfo& info);

  static bool Parse(std::string_view text, NumberStyles styles, const NumberFormatInfo& info, double& value);
  static bool Parse(std::string_view text, NumberStyles styles, const NumberFormatInfo& info, float& value);
  static bool Parse(std::string_view text, NumberStyles styles, const NumberFormatInfo& info, int64_t& value);
};

}  // namespace engine
