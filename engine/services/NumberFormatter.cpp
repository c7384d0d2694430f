/*
 * Writes numbers as text and reads them back using a culture's symbols. Formatting first turns the
 * value into a Decimal, a string of digits with a power of ten, so that rounding and placing the
 * point work on decimal digits. ParseStandard then chooses between the lettered forms and a custom
 * pattern; a pattern is cut into sections and tokens, measured, and filled with the digits.
 * Parsing goes the other way: Normalise checks the text against the allowed styles and rewrites it
 * as plain ASCII, which std::from_chars turns into the value.
 */
#include "engine/services/NumberFormatter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A decimal number: 0.digits x 10^scale. `digits` has no leading or trailing
// zeros; an empty `digits` is zero.
struct Decimal {
  // Kept even when the digits are empty or get rounded away. Sign decides whether it shows.
  bool negative = false;
  std::string digits;
  // Where the point stands relative to the start of the digits: 123.45 is "12345" with scale 3,
  // and 0.00123 is "123" with scale -2.
  int scale = 0;

  bool IsZero() const { return digits.empty(); }
};

// Restores the no-outer-zeros rule. Each leading zero removed lowers the scale by one, while
// trailing zeros leave it alone: "00120" with scale 2 becomes "12" with scale 0. A string of zeros
// becomes the one form of zero, which IsZero relies on.
void Trim(Decimal& d) {
  size_t first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  d.digits.erase(0, first);
  d.scale -= static_cast<int>(first);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

// Takes a finite `value` to `significant` digits, correctly rounded from its
// binary value.
Decimal FromDouble(double value, int significant) {
  Decimal d;
  d.negative = std::signbit(value);
  value = std::fabs(value);
  if (value == 0.0) return d;
  char buffer[64];
  // One digit stands before the point, so the precision asked for is one less than the digits
  // wanted. 1234.5 at 7 digits gives "1.234500e+03".
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, significant - 1);
  const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  const size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c >= '0' && c <= '9') d.digits.push_back(c);
  }
  int exponent = 0;
  // std::from_chars does not accept a leading '+', so it is stepped over.
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
  // The text has one digit before the point and a Decimal has none, hence the extra one: exponent
  // 3 becomes scale 4.
  d.scale = exponent + 1;
  Trim(d);
  return d;
}

// The shortest digits that read back as the same value of its type.
Decimal FromShortest(double value, bool asFloat) {
  Decimal d;
  d.negative = std::signbit(value);
  value = std::fabs(value);
  if (value == 0.0) return d;
  char buffer[64];
  // A float has to be shortened as a float. 0.1f widened to double is about 0.100000001490116, and
  // the shortest double text would show those extra digits.
  auto result = asFloat ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value),
                                        std::chars_format::scientific)
                        : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  const size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c >= '0' && c <= '9') d.digits.push_back(c);
  }
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
  d.scale = exponent + 1;
  Trim(d);
  return d;
}

Decimal FromInteger(int64_t value) {
  Decimal d;
  d.negative = value < 0;
  // Through unsigned so that the most negative value has a magnitude.
  uint64_t magnitude = d.negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  d.digits = std::to_string(magnitude);
  // An integer's digits all stand before the point, so the scale is their count. It is set before
  // Trim drops trailing zeros: 1200 becomes "12" with scale 4.
  d.scale = static_cast<int>(d.digits.size());
  Trim(d);
  return d;
}

// Keeps the first `keep` digits, rounding the rest half away from zero.
void RoundDigits(Decimal& d, int keep) {
  if (d.IsZero() || keep >= static_cast<int>(d.digits.size())) return;
  // The cut lies at least one place to the left of the first digit, so the value is below half a
  // unit of the last place kept: 0.04 at no decimals has scale -1 and keep -1.
  if (keep < 0) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  // Only the first dropped digit matters for rounding half away from zero. A keep of 0 is valid:
  // for 0.7 at no decimals the 7 is dropped and rounds up.
  const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
  d.digits.resize(static_cast<size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
      d.digits[static_cast<size_t>(i)] = '0';
      --i;
    }
    if (i < 0) {
      // The carry ran off the front, so the number gains a digit. 9.96 kept to 2 digits turns "99"
      // into "00", then "100", and the scale goes from 1 to 2, which is 10. A keep of 0 also ends
      // here and leaves a single "1".
      d.digits.insert(d.digits.begin(), '1');
      d.scale += 1;
    } else {
      d.digits[static_cast<size_t>(i)] += 1;
    }
  }
  Trim(d);
}

// The scale counts the digits before the point, so adding the decimals gives the digits to keep:
// 123.456 to 2 decimals keeps 3 + 2 and gives 123.46.
void RoundDecimals(Decimal& d, int decimals) { RoundDigits(d, d.scale + decimals); }

// The digits before the decimal point ("" for none).
std::string IntegerDigits(const Decimal& d) {
  if (d.scale <= 0) return {};
  std::string s = d.digits.substr(0, std::min<size_t>(d.digits.size(), static_cast<size_t>(d.scale)));
  // Puts back the trailing zeros that Trim took away: "12" with scale 4 is "1200".
  s.append(static_cast<size_t>(d.scale) - s.size(), '0');
  return s;
}

// The first `count` digits after the decimal point, padded with zeros.
std::string FractionDigits(const Decimal& d, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    // A negative index is a zero between the point and the first digit. 0.0012 is "12" with scale
    // -2, so four places read indexes -2 to 1 and give "0012".
    const int index = d.scale + i;
    s.push_back(index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(index)] : '0');
  }
  return s;
}

// Whether a group separator follows a digit that has `remaining` digits to
// its right.
bool IsGroupBoundary(int remaining, const NumberFormatInfo& info) {
  const int primary = info.primaryGroupSize;
  if (primary <= 0 || remaining <= 0) return false;
  if (remaining == primary) return true;
  if (remaining < primary) return false;
  const int secondary = info.secondaryGroupSize > 0 ? info.secondaryGroupSize : primary;
  // With sizes 3 and 2, separators fall where 3, 5 and 7 digits remain, so 10000000 is written
  // 1,00,00,000.
  return (remaining - primary) % secondary == 0;
}

std::string Grouped(const std::string& digits, const NumberFormatInfo& info) {
  std::string out;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    out.push_back(digits[static_cast<size_t>(i)]);
    if (IsGroupBoundary(n - 1 - i, info)) out += info.groupSeparator;
  }
  return out;
}

// A value that is zero, or was rounded to zero, gets no sign: -0.004 at 2 decimals is "0.00". Call
// it after rounding for that reason.
std::string Sign(const Decimal& d, const NumberFormatInfo& info) {
  return d.negative && !d.IsZero() ? info.negativeSign : std::string();
}

std::string Fixed(Decimal d, int decimals, bool grouped, const NumberFormatInfo& info) {
  // Rounding comes before the split so that a carry reaches the integer part and its grouping.
  // 999.995 at 2 decimals becomes 1000.00, or 1,000.00 when grouped.
  RoundDecimals(d, decimals);
  std::string integer = IntegerDigits(d);
  if (integer.empty()) integer = "0";
  std::string out = Sign(d, info) + (grouped ? Grouped(integer, info) : integer);
  if (decimals > 0) out += info.decimalSeparator + FractionDigits(d, decimals);
  return out;
}

// Pads the exponent with zeros on the left, and writes its sign even when positive: 6 with two
// digits is "E+06".
std::string Exponent(int exponent, int minDigits, char letter, const NumberFormatInfo& info) {
  std::string digits = std::to_string(std::abs(exponent));
  if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
  return std::string(1, letter) + (exponent < 0 ? info.negativeSign : info.positiveSign) + digits;
}

// General form of a decimal already taken to its significant digits:
// fixed-point while the exponent is in (-5, precision), else scientific.
std::string General(const Decimal& d, int precision, char letter, const NumberFormatInfo& info) {
  if (d.IsZero()) return "0";
  // The scale counts from before the first digit, the exponent from after it, so they differ by
  // one.
  const int exponent = d.scale - 1;
  std::string out = Sign(d, info);
  if (exponent > -5 && exponent < precision) {
    std::string integer = IntegerDigits(d);
    out += integer.empty() ? "0" : integer;
    // The digits left over after the integer part, which is all that need writing as Trim has
    // removed trailing zeros. 0.0001 is "1" with scale -3, so 1 + 3 = 4 places.
    const int fraction = static_cast<int>(d.digits.size()) - d.scale;
    if (fraction > 0) out += info.decimalSeparator + FractionDigits(d, fraction);
    return out;
  }
  out.push_back(d.digits[0]);
  if (d.digits.size() > 1) out += info.decimalSeparator + d.digits.substr(1);
  return out + Exponent(exponent, 2, letter == 'g' ? 'e' : 'E', info);
}

std::string Scientific(Decimal d, int decimals, char letter, const NumberFormatInfo& info) {
  // One digit goes before the point, so one more than the decimals is kept. 1234.5 with 2 decimals
  // keeps "123" and is written 1.23E+003.
  RoundDigits(d, decimals + 1);
  std::string out = Sign(d, info);
  const std::string digits = d.IsZero() ? std::string("0") : d.digits;
  out.push_back(digits[0]);
  if (decimals > 0) {
    std::string rest = digits.substr(1);
    // Trim may have left fewer digits than asked for, as after a carry: 9.996 with 2 decimals
    // rounds to a lone "1" and needs "00" to give 1.00E+001.
    rest.append(static_cast<size_t>(decimals) - std::min(rest.size(), static_cast<size_t>(decimals)), '0');
    out += info.decimalSeparator + rest;
  }
  return out + Exponent(d.IsZero() ? 0 : d.scale - 1, 3, letter, info);
}

struct StandardFormat {
  char letter = 'G';
  int precision = -1;  // -1: none given
};

// A letter followed by at most two digits is a standard format; anything
// else is custom.
std::optional<StandardFormat> ParseStandard(std::string_view format) {
  // An empty format is the general one with no precision given.
  if (format.empty()) return StandardFormat{};
  const char c = format[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
  // A letter and two digits at most. "F2" is standard with precision 2, while "F100" is taken as a
  // custom pattern.
  if (format.size() > 3) return std::nullopt;
  // The letter is not checked here. Callers warn about one they do not handle and fall back to a
  // plain form.
  StandardFormat f{c, -1};
  if (format.size() > 1) {
    int p = 0;
    for (char digit : format.substr(1)) {
      if (digit < '0' || digit > '9') return std::nullopt;
      p = p * 10 + (digit - '0');
    }
    f.precision = p;
  }
  return f;
}

enum class TokenKind { Zero, Hash, Point, Comma, Percent, PerMille, Literal };
// The text is used by literals only; the other kinds carry their meaning in the kind.
struct Token {
  TokenKind kind;
  std::string text;
};

// Splits a custom format into its sections at unquoted ";".
std::vector<std::string_view> Sections(std::string_view format) {
  std::vector<std::string_view> sections;
  size_t start = 0;
  char quote = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (quote) {
      // Only the quote character that opened a text closes it, so an apostrophe inside double
      // quotes is plain text.
      if (c == quote) quote = 0;
    } else if (c == '\\') {
      // Skips the escaped character, so that "\;" does not end a section.
      ++i;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      sections.push_back(format.substr(start, i - start));
      start = i + 1;
    }
  }
  // The last section has no ";" after it. It is added even when empty, so the result has at least
  // one entry and callers may read the first.
  sections.push_back(format.substr(start));
  return sections;
}

std::vector<Token> Tokenize(std::string_view section) {
  std::vector<Token> tokens;
  // Neighbouring literals are joined into one token. Characters of several bytes arrive one byte
  // at a time and come together again here.
  auto literal = [&](std::string_view text) {
    if (!tokens.empty() && tokens.back().kind == TokenKind::Literal) {
      tokens.back().text += text;
    } else {
      tokens.push_back({TokenKind::Literal, std::string(text)});
    }
  };
  constexpr std::string_view kPerMille = "\xE2\x80\xB0";  // ‰ in UTF-8
  for (size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    switch (c) {
      case '0': tokens.push_back({TokenKind::Zero, {}}); break;
      case '#': tokens.push_back({TokenKind::Hash, {}}); break;
      case '.': tokens.push_back({TokenKind::Point, {}}); break;
      case ',': tokens.push_back({TokenKind::Comma, {}}); break;
      case '%': tokens.push_back({TokenKind::Percent, {}}); break;
      case '\\':
        // The escaped byte becomes literal text, whatever it would otherwise mean. A backslash at
        // the very end writes nothing.
        if (i + 1 < section.size()) literal(section.substr(++i, 1));
        break;
      case '\'':
      case '"': {
        const size_t end = section.find(c, i + 1);
        // A quote that is never closed takes the rest of the section as its text.
        const size_t stop = end == std::string_view::npos ? section.size() : end;
        literal(section.substr(i + 1, stop - i - 1));
        i = stop;
        break;
      }
      default:
        if (section.substr(i, kPerMille.size()) == kPerMille) {
          tokens.push_back({TokenKind::PerMille, {}});
          i += kPerMille.size() - 1;
        } else {
          literal(section.substr(i, 1));
        }
    }
  }
  return tokens;
}

// What a section's tokens ask of the digits. Measuring also turns every
// decimal point after the first into an empty literal.
struct CustomLayout {
  int intPlaces = 0;
  // Together with the number of integer places this gives the least digits to write: "#,##0" has 4
  // places and its first "0" at index 3, so one digit is forced.
  int firstZero = -1;  // index among the integer places of the first "0"
  int decPlaces = 0;
  // "0.0#" has 2 fraction places and 1 forced, so 1.5 is written 1.5 and 1.25 as 1.25.
  int forcedDec = 0;   // fraction places up to the last "0"
  int powerOfTen = 0;  // from "%", "‰" and scaling commas
  bool grouping = false;
};

// Reads the whole section before anything is written, because rounding, padding and the meaning of
// a comma depend on tokens further on. Custom has to be given these same tokens, with the extra
// points already taken out.
CustomLayout Measure(std::vector<Token>& tokens) {
  bool seenPoint = false;
  for (Token& t : tokens) {
    if (t.kind != TokenKind::Point) continue;
    if (seenPoint) t = {TokenKind::Literal, {}};
    seenPoint = true;
  }
  CustomLayout layout;
  bool inFraction = false;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const TokenKind k = tokens[i].kind;
    if (k == TokenKind::Point) inFraction = true;
    else if (k == TokenKind::Zero || k == TokenKind::Hash) {
      if (inFraction) {
        ++layout.decPlaces;
        if (k == TokenKind::Zero) layout.forcedDec = layout.decPlaces;
      } else {
        if (k == TokenKind::Zero && layout.firstZero < 0) layout.firstZero = layout.intPlaces;
        ++layout.intPlaces;
      }
    } else if (k == TokenKind::Percent) layout.powerOfTen += 2;
    else if (k == TokenKind::PerMille) layout.powerOfTen += 3;
    else if (k == TokenKind::Comma && !inFraction) {
      // Between digit places a comma groups; with no digit place after it
      // (before the point or the end) it divides by 1000.
      bool placeAfter = false;
      for (size_t j = i + 1; j < tokens.size() && tokens[j].kind != TokenKind::Point; ++j) {
        if (tokens[j].kind == TokenKind::Zero || tokens[j].kind == TokenKind::Hash) placeAfter = true;
      }
      bool placeBefore = false;
      for (size_t j = 0; j < i; ++j) {
        if (tokens[j].kind == TokenKind::Zero || tokens[j].kind == TokenKind::Hash) placeBefore = true;
      }
      if (placeAfter && placeBefore) layout.grouping = true;
      else if (!placeAfter && placeBefore) layout.powerOfTen -= 3;
    }
  }
  return layout;
}

// The value as the section shows it: scaled, then rounded to its fraction
// places.
Decimal Scaled(Decimal d, const CustomLayout& layout) {
  // Scaling by a power of ten only moves the point, so no digits are lost. With "0.0%", 0.1234
  // becomes 12.34 and is then rounded to 12.3. Zero keeps the scale of 0 that Trim gives it.
  if (!d.IsZero()) d.scale += layout.powerOfTen;
  RoundDecimals(d, layout.decPlaces);
  return d;
}

// Writes `d`, already scaled and rounded for the section.
std::string Custom(const Decimal& d, const std::vector<Token>& tokens, const CustomLayout& layout, bool writeSign,
                   const NumberFormatInfo& info) {
  const int intPlaces = layout.intPlaces, firstZero = layout.firstZero, decPlaces = layout.decPlaces,
            forcedDec = layout.forcedDec;
  const bool grouping = layout.grouping;
  std::string integer = IntegerDigits(d);
  // Counts the places from the first "0" on, so a "#" after a "0" is forced as well.
  const int forcedInt = firstZero < 0 ? 0 : intPlaces - firstZero;
  // 7 in "000" is padded to "007". In "#" a zero has no integer digits and none are forced, so
  // nothing is written for it.
  if (static_cast<int>(integer.size()) < forcedInt) integer.insert(0, static_cast<size_t>(forcedInt) - integer.size(), '0');
  std::string fraction = FractionDigits(d, decPlaces);
  while (static_cast<int>(fraction.size()) > forcedDec && fraction.back() == '0') fraction.pop_back();

  const int n = static_cast<int>(integer.size());
  // The sign goes before everything, literals included: -5 in "$0" is "-$5".
  std::string out = writeSign ? Sign(d, info) : std::string();
  auto emitDigit = [&](int position) {
    out.push_back(integer[static_cast<size_t>(position)]);
    // Grouping counts the digits of the number and not the places of the pattern, so it also
    // covers digits beyond the pattern's width.
    if (grouping && IsGroupBoundary(n - 1 - position, info)) out += info.groupSeparator;
  };
  int intIndex = 0, decIndex = 0;
  bool integerWritten = intPlaces > 0;
  for (const Token& t : tokens) {
    switch (t.kind) {
      case TokenKind::Zero:
      case TokenKind::Hash:
        if (intIndex >= intPlaces) {
          if (decIndex < static_cast<int>(fraction.size())) out.push_back(fraction[static_cast<size_t>(decIndex)]);
          ++decIndex;
        } else {
          if (intIndex == 0) {
            // A number longer than its pattern puts the extra digits at the first place, so none
            // are lost: 1234 in "0" writes 1, 2 and 3 here, then 4 as the place's own digit.
            for (int p = 0; p < n - intPlaces; ++p) emitDigit(p);
          }
          // Places line up with the digits from the right, so 5551234 in "000-0000" gives
          // 555-1234. A negative position is a "#" with no digit to show.
          const int position = n - intPlaces + intIndex;
          if (position >= 0) emitDigit(position);
          ++intIndex;
        }
        break;
      case TokenKind::Point:
        // Without integer places nothing has written the integer part yet, so it goes out in front
        // of the point: 12.5 in ".00" is 12.50.
        if (!integerWritten) {
          for (int p = 0; p < n; ++p) emitDigit(p);
          integerWritten = true;
        }
        intIndex = intPlaces;
        // When each fraction digit was an optional zero the separator goes too: 5 in "0.##" is
        // just 5.
        if (!fraction.empty()) out += info.decimalSeparator;
        break;
      case TokenKind::Comma: break;
      case TokenKind::Percent: out += "%"; break;
      case TokenKind::PerMille: out += "\xE2\x80\xB0"; break;
      case TokenKind::Literal: out += t.text; break;
    }
  }
  return out;
}

// Three sections are positive;negative;zero. The zero section also takes a
// value that only becomes zero when rounded for the section its sign picks
// ("0.0;(0.0);zero" writes 0.0001 and -0.0004 as "zero"). An empty section
// leaves its values to the first.
std::string CustomFormat(const Decimal& d, std::string_view format, const NumberFormatInfo& info) {
  const std::vector<std::string_view> sections = Sections(format);
  const bool zeroSection = sections.size() >= 3 && !sections[2].empty();
  auto writeZero = [&] {
    std::vector<Token> tokens = Tokenize(sections[2]);
    const CustomLayout layout = Measure(tokens);
    // Writes a plain zero, so the section's own places and literals decide what appears and no
    // sign can.
    return Custom(Decimal{}, tokens, layout, true, info);
  };
  if (d.IsZero() && zeroSection) return writeZero();
  std::string_view section = sections[0];
  bool writeSign = true;
  if (d.negative && !d.IsZero() && sections.size() >= 2 && !sections[1].empty()) {
    section = sections[1];
    // The negative section brings its own marking, so the sign is left out: -1.5 in "0.0;(0.0)" is
    // (1.5).
    writeSign = false;
  }
  std::vector<Token> tokens = Tokenize(section);
  // Measured before scaling, since the layout says how far to scale and round.
  const CustomLayout layout = Measure(tokens);
  const Decimal shown = Scaled(d, layout);
  if (shown.IsZero() && zeroSection) return writeZero();
  return Custom(shown, tokens, layout, writeSign, info);
}

void WarnFormat(std::string_view format) {
  Log::Warning("Invalid number format: \"" + std::string(format) + "\"");
}

// --- parsing ---

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool StartsWith(std::string_view text, size_t pos, const std::string& symbol) {
  // An empty symbol must match nothing. It would otherwise be found at each position, and a sign
  // or separator seen where none stands. `pos` may equal the text's length but not pass it, as
  // substr throws beyond the end.
  return !symbol.empty() && text.substr(pos, symbol.size()) == symbol;
}

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr std::string_view kNarrowNoBreakSpace = "\xE2\x80\xAF";
constexpr std::string_view kRightSingleQuote = "\xE2\x80\x99";
constexpr std::string_view kMinusSign = "\xE2\x88\x92";

// The length of the culture's negative sign at `pos`, or of the hyphen-minus
// people type for a U+2212 minus sign; 0 when neither is there.
size_t NegativeSignAt(std::string_view text, size_t pos, const NumberFormatInfo& info) {
  if (StartsWith(text, pos, info.negativeSign)) return info.negativeSign.size();
  // The one-byte length is returned for the typed hyphen, so the caller steps over what is in the
  // text and not over the culture's symbol.
  if (info.negativeSign == kMinusSign && pos < text.size() && text[pos] == '-') return 1;
  return 0;
}

// The length of a group separator at `pos`: the culture's own, any space
// for a no-break one (culture data moved between the plain and the narrow
// no-break space, and people type a plain one), an apostrophe for a right
// single quotation mark. 0 when none is there.
size_t GroupSeparatorAt(std::string_view text, size_t pos, const NumberFormatInfo& info) {
  if (StartsWith(text, pos, info.groupSeparator)) return info.groupSeparator.size();
  const std::string_view rest = text.substr(pos);
  if (info.groupSeparator == kNoBreakSpace || info.groupSeparator == kNarrowNoBreakSpace) {
    if (!rest.empty() && rest[0] == ' ') return 1;
    for (std::string_view space : {kNoBreakSpace, kNarrowNoBreakSpace}) {
      if (rest.substr(0, space.size()) == space) return space.size();
    }
  }
  if (info.groupSeparator == kRightSingleQuote && !rest.empty() && rest[0] == '\'') return 1;
  return 0;
}

// Reads a number text into plain ASCII ("-123.45e-6") for from_chars.
// `special` receives +1 / -1 / 2 for an infinity or NaN symbol.
bool Normalise(std::string_view text, NumberStyles styles, const NumberFormatInfo& info, bool allowFraction,
               std::string& out, int& special) {
  special = 0;
  size_t begin = 0, end = text.size();
  if (HasStyle(styles, NumberStyles::AllowLeadingWhite)) {
    while (begin < end && IsWhite(text[begin])) ++begin;
  }
  if (HasStyle(styles, NumberStyles::AllowTrailingWhite)) {
    while (end > begin && IsWhite(text[end - 1])) --end;
  }
  const std::string_view body = text.substr(begin, end - begin);
  if (allowFraction) {
    // The symbols must match the whole trimmed text, letter case included. `out` is left alone on
    // these returns, so callers look at `special` first.
    if (body == info.nanSymbol) return special = 2, true;
    if (body == info.positiveInfinitySymbol) return special = 1, true;
    if (body == info.negativeInfinitySymbol) return special = -1, true;
  }

  bool negative = false, signSeen = false, parentheses = false;
  size_t i = 0;
  if (HasStyle(styles, NumberStyles::AllowParentheses) && i < body.size() && body[i] == '(') {
    // Parentheses count as the sign. "(12)" is -12, while "(-12)" fails because the hyphen is not
    // a digit.
    parentheses = negative = signSeen = true;
    ++i;
  } else if (HasStyle(styles, NumberStyles::AllowLeadingSign)) {
    if (const size_t sign = NegativeSignAt(body, i, info)) {
      negative = signSeen = true;
      i += sign;
    } else if (StartsWith(body, i, info.positiveSign)) {
      signSeen = true;
      i += info.positiveSign.size();
    }
  }
  if (allowFraction && signSeen && !parentheses) {
    const std::string_view rest = body.substr(i);
    // Reached only after a sign, so it covers a signed symbol that the culture's own whole texts
    // did not match. The infinity sign is accepted here whatever the culture's symbol is.
    if (rest == info.positiveInfinitySymbol || rest == "\xE2\x88\x9E") return special = negative ? -1 : 1, true;
  }
  std::string digits;
  std::string fraction;
  bool inFraction = false, anyDigit = false;
  // Collects digits and drops group separators. The decimal separator is tried first, and groups
  // count only after a digit and before the point. Group sizes are not checked, so "1,2,3" reads
  // as 123 with a comma as separator.
  while (i < body.size()) {
    const char c = body[i];
    if (c >= '0' && c <= '9') {
      (inFraction ? fraction : digits).push_back(c);
      anyDigit = true;
      ++i;
    } else if (allowFraction && !inFraction && HasStyle(styles, NumberStyles::AllowDecimalPoint) &&
               StartsWith(body, i, info.decimalSeparator)) {
      inFraction = true;
      i += info.decimalSeparator.size();
    } else if (const size_t group = !inFraction && anyDigit && HasStyle(styles, NumberStyles::AllowThousands)
                                        ? GroupSeparatorAt(body, i, info)
                                        : 0) {
      i += group;
    } else {
      break;
    }
  }
  // Refuses a lone sign or point, and ensures that the text handed on has at least one digit.
  if (!anyDigit) return false;
  std::string exponent;
  if (allowFraction && HasStyle(styles, NumberStyles::AllowExponent) && i < body.size() &&
      (body[i] == 'e' || body[i] == 'E')) {
    // Works on a separate index: if no digit follows the "e", `i` stays on it and the final length
    // check refuses the text, as with "12e".
    size_t j = i + 1;
    std::string sign;
    if (const size_t minus = NegativeSignAt(body, j, info)) {
      sign = "-";
      j += minus;
    } else if (StartsWith(body, j, info.positiveSign)) {
      j += info.positiveSign.size();
    }
    std::string expDigits;
    while (j < body.size() && body[j] >= '0' && body[j] <= '9') expDigits.push_back(body[j++]);
    if (!expDigits.empty()) {
      // Drops leading zeros but keeps one digit, so "007" becomes "7" and "000" becomes "0". It
      // must come before the length test, or "0000001" would pass for a huge exponent.
      expDigits.erase(0, std::min(expDigits.find_first_not_of('0'), expDigits.size() - 1));
      // Huge exponents only need to stay huge: keep from_chars in range.
      if (expDigits.size() > 6) expDigits = "999999";
      exponent = "e" + sign + expDigits;
      i = j;
    }
  }
  if (parentheses) {
    if (i >= body.size() || body[i] != ')') return false;
    // Steps over the closing parenthesis, which has to follow the digits or exponent directly.
    ++i;
  } else if (!signSeen && HasStyle(styles, NumberStyles::AllowTrailingSign)) {
    if (const size_t sign = NegativeSignAt(body, i, info)) {
      negative = true;
      i += sign;
    } else if (StartsWith(body, i, info.positiveSign)) {
      i += info.positiveSign.size();
    }
  }
  // Whatever is left over, as in "12abc", makes the whole text invalid.
  if (i != body.size()) return false;
  out = (negative ? "-" : "") + digits;
  // Gives ".5" an integer digit, so that it becomes "0.5". In "5." the empty fraction is left out,
  // point and all.
  if (digits.empty()) out += "0";
  if (!fraction.empty()) out += "." + fraction;
  out += exponent;
  return true;
}

// The power of ten of the first significant digit of a normalised text.
long DecimalMagnitude(const std::string& plain) {
  // Reads the text as text, so it also works for values no floating type can hold. It expects what
  // Normalise writes: an optional "-", at least one integer digit, then an optional fraction and
  // exponent.
  const size_t e = plain.find('e');
  long exponent = e == std::string::npos ? 0 : std::strtol(plain.c_str() + e + 1, nullptr, 10);
  const std::string mantissa = plain.substr(plain[0] == '-' ? 1 : 0, e == std::string::npos ? std::string::npos : e - (plain[0] == '-' ? 1 : 0));
  const size_t point = mantissa.find('.');
  const std::string integer = mantissa.substr(0, point);
  const size_t firstInteger = integer.find_first_not_of('0');
  // For "123.4e2" this is 2 + 3 - 1 = 4.
  if (firstInteger != std::string::npos) return exponent + static_cast<long>(integer.size() - firstInteger) - 1;
  const std::string fraction = point == std::string::npos ? std::string() : mantissa.substr(point + 1);
  const size_t firstFraction = fraction.find_first_not_of('0');
  if (firstFraction == std::string::npos) return std::numeric_limits<long>::min();
  // For "0.00012" three zeros precede the first digit, so the result is 0 - 3 - 1 = -4.
  return exponent - static_cast<long>(firstFraction) - 1;
}

// Parses straight into T, so a float is rounded once and not first to double. `value` is written
// only on success.
template <typename T>
bool ParseFloating(std::string_view text, NumberStyles styles, const NumberFormatInfo& info, T& value) {
  std::string plain;
  int special = 0;
  if (!Normalise(text, styles, info, true, plain, special)) return false;
  if (special == 2) return value = std::numeric_limits<T>::quiet_NaN(), true;
  if (special != 0) return value = special * std::numeric_limits<T>::infinity(), true;
  T parsed{};
  const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), parsed);
  if (result.ptr != plain.data() + plain.size()) return false;
  // std::from_chars reports this both for too large and for too small and leaves `parsed` alone.
  // The decimal magnitude tells them apart: "1e400" has 400 and fails, "1e-400" has -400 and
  // becomes 0.
  if (result.ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow is an error.
    if (DecimalMagnitude(plain) > 0) return false;
    // Keeps the sign of a tiny negative number as negative zero.
    parsed = plain[0] == '-' ? -T(0) : T(0);
  } else if (result.ec != std::errc()) {
    return false;
  }
  value = parsed;
  return true;
}

}  // namespace

std::string NumberFormatter::Format(double value, int sourceDigits, std::string_view format,
                                    const NumberFormatInfo& info) {
  // NaN and infinities leave before any format is looked at, because FromDouble takes finite
  // values only.
  if (std::isnan(value)) return info.nanSymbol;
  if (std::isinf(value)) return value > 0 ? info.positiveInfinitySymbol : info.negativeInfinitySymbol;
  const std::optional<StandardFormat> standard = ParseStandard(format);
  if (!standard) return CustomFormat(FromDouble(value, sourceDigits), format, info);
  const int p = standard->precision;
  switch (standard->letter) {
    case 'G':
    case 'g': {
      // Up to the type's digits, the precision rounds those digits (halves
      // away from zero); beyond them it shows the binary value's own.
      const int precision = p <= 0 ? sourceDigits : std::min(p, 17);
      Decimal d = FromDouble(value, std::max(precision, sourceDigits));
      RoundDigits(d, precision);
      // The precision also sets where the exponent form starts: 1234567 with "G3" has exponent 6
      // and is written 1.23E+06.
      return General(d, precision, standard->letter, info);
    }
    case 'R':
    case 'r':
      // Uses as many digits as reading back needs and ignores a given precision. `sourceDigits`
      // only tells float from double and sets where the exponent form starts.
      return General(FromShortest(value, sourceDigits == kFloatDigits), sourceDigits, 'G', info);
    case 'F':
    case 'f':
      return Fixed(FromDouble(value, sourceDigits), p < 0 ? 2 : p, false, info);
    case 'N':
    case 'n':
      return Fixed(FromDouble(value, sourceDigits), p < 0 ? 2 : p, true, info);
    case 'E':
    case 'e':
      return Scientific(FromDouble(value, sourceDigits), p < 0 ? 6 : p, standard->letter, info);
    default:
      WarnFormat(format);
      return General(FromDouble(value, sourceDigits), sourceDigits, 'G', info);
  }
}

// Works from the integer itself and not through double, which cannot hold each 64-bit integer
// exactly.
std::string NumberFormatter::Format(int64_t value, std::string_view format, const NumberFormatInfo& info) {
  const Decimal d = FromInteger(value);
  const std::optional<StandardFormat> standard = ParseStandard(format);
  if (!standard) return CustomFormat(d, format, info);
  const int p = standard->precision;
  switch (standard->letter) {
    case 'G':
    case 'g': {
      // Without a precision all digits are written and the exponent form is never used.
      if (p <= 0) return Fixed(d, 0, false, info);
      Decimal rounded = d;
      RoundDigits(rounded, p);
      // 1234 with "G2" is rounded to 1200, and its exponent 3 is not below 2, so the result is
      // 1.2E+03.
      return General(rounded, p, standard->letter, info);
    }
    case 'R':
    case 'r':
      return Fixed(d, 0, false, info);
    case 'D':
    case 'd': {
      std::string digits = IntegerDigits(d);
      if (digits.empty()) digits = "0";
      // The precision is the least number of digits, and the sign is not counted: -42 with "D5" is
      // -00042.
      if (static_cast<int>(digits.size()) < p) digits.insert(0, static_cast<size_t>(p) - digits.size(), '0');
      return Sign(d, info) + digits;
    }
    case 'F':
    case 'f':
      return Fixed(d, p < 0 ? 2 : p, false, info);
    case 'N':
    case 'n':
      // Two decimals by default for integers as well: 1234 with "N" is 1,234.00 in a culture with
      // the default symbols.
      return Fixed(d, p < 0 ? 2 : p, true, info);
    case 'E':
    case 'e':
      return Scientific(d, p < 0 ? 6 : p, standard->letter, info);
    default:
      WarnFormat(format);
      return Fixed(d, 0, false, info);
  }
}

bool NumberFormatter::Parse(std::string_view text, NumberStyles styles, const NumberFormatInfo& info, double& value) {
  return ParseFloating(text, styles, info, value);
}

bool NumberFormatter::Parse(std::string_view text, NumberStyles styles, const NumberFormatInfo& info, float& value) {
  return ParseFloating(text, styles, info, value);
}

bool NumberFormatter::Parse(std::string_view text, NumberStyles styles, const NumberFormatInfo& info, int64_t& value) {
  std::string plain;
  int special = 0;
  // Passing false rules out points, exponents and the NaN and infinity symbols whatever the styles
  // say, so "12.0" and "1e3" are refused and `special` stays 0.
  if (!Normalise(text, styles, info, false, plain, special)) return false;
  int64_t parsed = 0;
  const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), parsed);
  // A number beyond the 64-bit range, such as 9223372036854775808, fails here and leaves `value`
  // as it was.
  if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) return false;
  value = parsed;
  return true;
}

}  // namespace engine
