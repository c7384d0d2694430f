/*
 * Pins down how a culture writes and reads numbers, dates and region names, mostly as tables of a
 * culture, a value and its exact text. An empty culture name in a row stands for the invariant
 * culture; other names go through a shared cache. Writing tests cover general, fixed, grouped and
 * custom formats, and parsing tests also check that a refused text leaves the output variable
 * alone. Date tests go both ways, from year 1 to year 9999. The last test covers regions and how a
 * locale name selects the current culture.
 */
#include "engine/services/Culture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "engine/core/Log.h"
#include "engine/services/Cultures.h"
#include "engine/services/Region.h"

namespace engine {
namespace {

// Looks a culture up once and keeps it for the whole run. Inserting into a std::map does not move
// its elements, so references handed out earlier stay valid. An unknown name fails the test on its
// first lookup and is then cached as the invariant culture, so the caller can go on.
const Culture& Named(const char* name) {
  static std::map<std::string, Culture> cache;
  auto it = cache.find(name);
  if (it == cache.end()) {
    auto culture = Culture::FromName(name);
    EXPECT_TRUE(culture.has_value()) << name;
    it = cache.emplace(name, culture ? *culture : Culture::Invariant()).first;
  }
  return it->second;
}

const Culture& Inv() { return Culture::Invariant(); }

// The UTF-8 bytes of U+202F, written as escapes because the character itself looks like a plain
// space in an editor.
constexpr const char* kNarrowNoBreakSpace = "\xE2\x80\xAF";

TEST(CultureTest, SymbolsComeFromTheCultureData) {
  EXPECT_EQ(Inv().DecimalSeparator(), ".");
  EXPECT_EQ(Inv().GroupSeparator(), ",");
  EXPECT_EQ(Inv().Name(), "");
  EXPECT_EQ(Named("de-DE").DecimalSeparator(), ",");
  EXPECT_EQ(Named("de-DE").GroupSeparator(), ".");
  // An underscore is accepted in place of the hyphen, but the name reads back with the hyphen.
  EXPECT_EQ(Named("de_DE").Name(), "de-DE");
  EXPECT_EQ(Named("de-DE").EnglishName(), "German (Germany)");
  EXPECT_EQ(Named("de-DE").LanguageEnglishName(), "German");
  EXPECT_EQ(Named("de-DE").RegionCode(), "DE");
  EXPECT_EQ(Named("fr-FR").GroupSeparator(), kNarrowNoBreakSpace);
  EXPECT_EQ(Named("en-US").DecimalSeparator(), ".");
  // An unknown language, a known language with an unknown region and an empty name are all
  // refused. The invariant culture is therefore not reachable by name, only through Invariant().
  EXPECT_FALSE(Culture::FromName("xx-YY").has_value());
  EXPECT_FALSE(Culture::FromName("en-QQ").has_value());
  EXPECT_FALSE(Culture::FromName("").has_value());
}

struct FloatCase {
  const char* culture;  // "" = invariant
  float value;
  const char* format;
  // A std::string rather than a pointer, because the fr-FR row joins its text from pieces.
  std::string text;
};

TEST(CultureTest, FloatTexts) {
  // Rounding starts from the float's seven significant digits. 0.35f is slightly below 0.35 in
  // binary, yet F1 gives 0.4; 1234567.891f becomes 1234568 before the grouped format adds .00. In
  // custom formats each comma just before the point divides by 1000: 1250 is 1.25, then 1.3K,
  // while 999.5 rounds to 1.0 and the optional digit drops out. A negative that rounds to zero
  // under F1 loses its sign.
  const FloatCase cases[] = {
      // General form, 7 significant digits.
      {"", 0.5f, "", "0.5"},
      {"", 1.1f, "", "1.1"},
      {"", 1.0f / 3.0f, "", "0.3333333"},
      {"", 3.14159274f, "", "3.141593"},
      {"", 1234567.0f, "", "1234567"},
      {"", 12345678.0f, "", "1.234568E+07"},
      {"", 0.0001f, "", "0.0001"},
      {"", 0.00001f, "", "1E-05"},
      {"", -2.5f, "", "-2.5"},
      {"", 0.0f, "", "0"},
      {"", 100.0f, "", "100"},
      {"", std::numeric_limits<float>::quiet_NaN(), "", "NaN"},
      {"", -std::numeric_limits<float>::infinity(), "", "-Infinity"},
      {"de-DE", 1.5f, "", "1,5"},
      {"de-DE", 1234.5678f, "", "1234,568"},
      {"de-DE", -0.25f, "G", "-0,25"},
      {"de-DE", 12345678.0f, "", "1,234568E+07"},
      // Fixed point: halves away from zero on the value's own digits.
      {"", 1.0f, "F1", "1.0"},
      {"", -2.5f, "F1", "-2.5"},
      {"", 0.25f, "F1", "0.3"},
      {"", 0.35f, "F1", "0.4"},
      {"", -0.04f, "F1", "0.0"},
      {"", 2.0f, "F", "2.00"},
      {"", 9.96f, "F1", "10.0"},
      {"de-DE", 1.0f, "F1", "1,0"},
      // Grouped.
      {"en-US", 1500.0f, "N0", "1,500"},
      {"de-DE", 1500.0f, "N0", "1.500"},
      {"fr-FR", 1500.0f, "N0", std::string("1") + kNarrowNoBreakSpace + "500"},
      {"en-US", -1234.5f, "N1", "-1,234.5"},
      {"de-DE", 1234.5f, "N2", "1.234,50"},
      {"en-US", 999.5f, "N0", "1,000"},
      // Designer formats: scaling commas, optional digits, literals, sections.
      {"", 1234.0f, "0,.#K", "1.2K"},
      {"", 1250.0f, "0,.#K", "1.3K"},
      {"", 999.5f, "0,.#K", "1K"},
      {"", -1500.0f, "0,.#K", "-1.5K"},
      {"", 1250000.0f, "0,,.##M", "1.25M"},
      {"", 1000000000.0f, "0,,.##M", "1000M"},
      {"", 12345600000.0f, "0,,,.###B", "12.346B"},
      {"", 0.5f, "#.##", ".5"},
      {"", 3.14159f, "#.##", "3.14"},
      {"", 0.0f, "#.##", ""},
      {"", 1.5f, "00.00", "01.50"},
      {"", 1234567.891f, "#,##0.00", "1,234,568.00"},
      {"", 0.256f, "0%", "26%"},
      {"", 5.0f, "'#'0 \"pts\"", "#5 pts"},
      {"", -1.25f, "0.0;(0.0);zero", "(1.3)"},
      {"", 0.0f, "0.0;(0.0);zero", "zero"},
      {"", 2.0f, "0.0;(0.0);zero", "2.0"},
      {"de-DE", 1234.5f, "#,##0.0", "1.234,5"},
  };
  for (const FloatCase& c : cases) {
    // The empty name has to be caught here, since Named("") would fail its lookup.
    const Culture& culture = *c.culture ? Named(c.culture) : Inv();
    EXPECT_EQ(culture.ToString(c.value, c.format), c.text) << c.culture << " " << c.value << " " << c.format;
  }
}

TEST(CultureTest, DoubleAndIntegerTexts) {
  EXPECT_EQ(Inv().ToString(0.1), "0.1");
  // Doubles show 15 significant digits, so 0.1 + 0.2 reads 0.3, and only R brings out the 17
  // digits that tell it apart from 0.3. A whole number of 15 digits is written out, but 1e15 has
  // 16 and switches to an exponent.
  EXPECT_EQ(Inv().ToString(1.0 / 3.0), "0.333333333333333");
  EXPECT_EQ(Inv().ToString(2.0), "2");
  EXPECT_EQ(Inv().ToString(123456789012345.0), "123456789012345");
  EXPECT_EQ(Inv().ToString(1e15), "1E+15");
  EXPECT_EQ(Inv().ToString(0.1 + 0.2), "0.3");
  EXPECT_EQ(Inv().ToString(0.1 + 0.2, "R"), "0.30000000000000004");
  // The E format pads its exponent to three digits, while the general form above pads to two.
  EXPECT_EQ(Inv().ToString(1234.5, "E2"), "1.23E+003");
  EXPECT_EQ(Named("de-DE").ToString(2.5), "2,5");
  EXPECT_EQ(Inv().ToString(0.05, "F1"), "0.1");

  EXPECT_EQ(Inv().ToString(int32_t{-42}), "-42");
  EXPECT_EQ(Inv().ToString(INT64_MIN), "-9223372036854775808");
  EXPECT_EQ(Named("en-US").ToString(int32_t{1234567}, "N0"), "1,234,567");
  // Group sizes come from the culture: hi-IN takes three digits from the right and then pairs, so
  // 1234567 becomes 12,34,567.
  EXPECT_EQ(Named("hi-IN").ToString(int32_t{1234567}, "N0"), "12,34,567");
  EXPECT_EQ(Named("de-DE").ToString(int32_t{-1234}, "N0"), "-1.234");
  EXPECT_EQ(Inv().ToString(int32_t{42}, "D5"), "00042");
  EXPECT_EQ(Inv().ToString(int32_t{1500}, "0,.#K"), "1.5K");
  EXPECT_EQ(Inv().ToString(int32_t{7}, "F2"), "7.00");

  // This test does not use the rendering fixture, so it silences and restores the console itself.
  // An unknown format falls back to the general text and logs one warning per call, hence two.
  Log::SetConsoleEnabled(false);
  LogCapture log;
  EXPECT_EQ(Inv().ToString(2.5f, "Q"), "2.5");
  EXPECT_EQ(Inv().ToString(int32_t{3}, "Z2"), "3");
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 2);
  Log::SetConsoleEnabled(true);
}

// A value that only rounds to zero under the section it would take is the
// zero section's business, as an exact zero is.
TEST(CultureTest, ValuesRoundingToZeroTakeTheZeroSection) {
  struct Case {
    const char* culture;
    double value;
    const char* format;
    const char* text;
  };
  // The choice depends on the rounded result, not on the value. -0.04 rounds to 0.0 and takes the
  // zero section, while -0.05 rounds away to 0.1 and stays negative. Scaling comes first: -400 in
  // thousands is -0.4, which gives zero, but -500 is -0.5 and rounds to -1K.
  const Case cases[] = {
      {"", 0.0001, "0.0;(0.0);zero", "zero"},
      {"", -0.0004, "0.0;(0.0);zero", "zero"},
      {"", -0.04, "0.0;(0.0);zero", "zero"},
      {"", -0.05, "0.0;(0.0);zero", "(0.1)"},
      {"", 0.0001, "0.0;(0.0);0.00", "0.00"},
      {"de-DE", 0.04, "0.0;(0.0);null", "null"},
      {"de-DE", 0.05, "0.0;(0.0);null", "0,1"},
      // The section's own scaling decides: 0.4% and 0.4K round to zero.
      {"fr-FR", 0.004, "0%;-0%;'rien'", "rien"},
      {"fr-FR", 0.005, "0%;-0%;'rien'", "1%"},
      {"en-US", -400, "#,##0,K;-#,##0,K;-", "-"},
      {"en-US", -500, "#,##0,K;-#,##0,K;-", "-1K"},
      // An empty negative section leaves negatives to the first one.
      {"sv-SE", -0.0004, "0.0;;noll", "noll"},
  };
  for (const Case& c : cases) {
    const Culture& culture = *c.culture ? Named(c.culture) : Inv();
    EXPECT_EQ(culture.ToString(c.value, c.format), c.text) << c.culture << " " << c.value << " " << c.format;
    // Whole values are written a second time through the int32_t overload, which has to pick the
    // same section. In this table that means -400 and -500.
    if (c.value == std::trunc(c.value)) {
      EXPECT_EQ(culture.ToString(static_cast<int32_t>(c.value), c.format), c.text) << c.culture << " " << c.value;
    }
  }
  EXPECT_EQ(Inv().ToString(0.0004f, "0.0;(0.0);zero"), "zero");
  EXPECT_EQ(Inv().ToString(0.0004f, "0.0;(0.0);"), "0.0") << "an empty zero section is no zero section";
}

// "G" with a precision rounds, halves away from zero, the digits the value
// has in its type (7 significant for floats, 15 for doubles), not the binary
// value behind them.
TEST(CultureTest, GeneralPrecisionRoundsTheTypesDigits) {
  struct Case {
    const char* culture;
    bool isFloat;
    double value;
    const char* format;
    std::string text;
  };
  // The double 2.675 is stored slightly below that value, but its 15 digits read 2.675, so G3
  // gives 2.68. The sv-SE text is split into two literals because a hex escape takes in following
  // hex digits, and the 0 would join the minus sign's last byte.
  const Case cases[] = {
      {"", true, 1.005, "G3", "1.01"},
      {"", false, 2.675, "G3", "2.68"},
      {"", false, 2.5, "G1", "3"},
      {"de-DE", true, 1.015, "G3", "1,02"},
      {"fr-FR", false, -2.675, "G3", "-2,68"},
      {"sv-SE", false, -0.285, "G2", "\xE2\x88\x92" "0,29"},
      {"en-US", false, 1.2355e-5, "G4", "1.236E-05"},
      {"en-US", false, 1.0005e10, "G4", "1.001E+10"},
      {"de-DE", true, 99.95, "g3", "100"},
      // More digits than the type has show the binary value's digits.
      {"", false, 0.1, "G17", "0.10000000000000001"},
      {"", true, 0.1, "G9", "0.100000001"},
  };
  for (const Case& c : cases) {
    const Culture& culture = *c.culture ? Named(c.culture) : Inv();
    // The table stores doubles, so float rows are cast back to reach the float overload and its
    // seven digits.
    const std::string text =
        c.isFloat ? culture.ToString(static_cast<float>(c.value), c.format) : culture.ToString(c.value, c.format);
    EXPECT_EQ(text, c.text) << c.culture << " " << c.value << " " << c.format;
  }
}

TEST(CultureTest, InvariantParsingWithAnyStyle) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // Parentheses or a trailing minus make the number negative, and leading zeros in an exponent are
  // harmless: 2e0000001 is 20. An exponent mark without digits, a second decimal point or a group
  // separator before the first digit refuses the whole text.
  const Case cases[] = {
      {" 1.5e3 ", true, 1500},  {"-2.5", true, -2.5},  {"+3", true, 3},    {"1,234.5", true, 1234.5},
      {"(4)", true, -4},        {"5-", true, -5},      {".5", true, 0.5},  {"7.", true, 7},
      {"1E-2", true, 0.01},     {"2e0000001", true, 20}, {"\t9\n", true, 9}, {"abc", false, 0},
      {"", false, 0},           {"1.2.3", false, 0},   {".", false, 0},    {"1e", false, 0},
      {"--1", false, 0},        {"1 2", false, 0},     {"(4", false, 0},   {",5", false, 0},
      {"0x10", false, 0},
  };
  for (const Case& c : cases) {
    // -99 is the result of no row, so finding it afterwards shows that a failed parse wrote
    // nothing.
    float f = -99.0f;
    EXPECT_EQ(Inv().TryParse(c.text, f, NumberStyles::Any), c.ok) << c.text;
    EXPECT_EQ(f, c.ok ? static_cast<float>(c.value) : -99.0f) << c.text;
  }
  float f = 0;
  EXPECT_TRUE(Inv().TryParse("NaN", f, NumberStyles::Any));
  EXPECT_TRUE(std::isnan(f));
  EXPECT_TRUE(Inv().TryParse("-Infinity", f, NumberStyles::Any));
  EXPECT_EQ(f, -std::numeric_limits<float>::infinity());
  // Too large and too small are treated differently: 1e39 exceeds the float maximum of about
  // 3.4e38 and is refused, while 1e-50 below is accepted and becomes 0.
  EXPECT_FALSE(Inv().TryParse("1e39", f, NumberStyles::Any)) << "beyond float";
  double d = 0;
  EXPECT_TRUE(Inv().TryParse("1e39", d, NumberStyles::Any));
  EXPECT_EQ(d, 1e39);
  EXPECT_TRUE(Inv().TryParse("1e-50", f, NumberStyles::Any));
  EXPECT_EQ(f, 0.0f);
  EXPECT_FALSE(Inv().TryParse("1e999999999", d, NumberStyles::Any));
}

TEST(CultureTest, CommaCultureWritesAndReadsItsOwnSeparators) {
  const Culture& de = Named("de-DE");
  // The value read back is compared with the invariant text's value, not with v, because seven
  // digits cannot restore every float: 3.3333333f is written as 3,333333. The general form does
  // not group, so a dot in the German text would be a wrong decimal separator.
  for (float v : {1.5f, -0.125f, 1234.567f, 3.3333333f, 1e-7f, 98765.43f}) {
    float back = 0;
    ASSERT_TRUE(de.TryParse(de.ToString(v), back)) << de.ToString(v);
    EXPECT_EQ(back, std::stof(Inv().ToString(v))) << de.ToString(v);
    EXPECT_EQ(de.ToString(v).find('.'), std::string::npos) << de.ToString(v);
  }
  float f = 0;
  EXPECT_TRUE(de.TryParse("1,5", f));
  EXPECT_EQ(f, 1.5f);
  // The dot is de-DE's group separator: a text written with a dot reads as a
  // different number, which is why stored texts must use one culture.
  EXPECT_TRUE(de.TryParse("1.5", f));
  // Group separators are skipped without checking that three digits follow, so 1.5 reads as 15. In
  // the next text the dot is dropped and the comma is the decimal point: -1234,5 times 10 is
  // -12345.
  EXPECT_EQ(f, 15.0f);
  EXPECT_TRUE(de.TryParse("-1.234,5e1", f));
  EXPECT_EQ(f, -12345.0f);
  // The Integer style does not allow a decimal separator, so the text that parsed above is refused
  // here.
  EXPECT_FALSE(de.TryParse("1,5", f, NumberStyles::Integer));
  EXPECT_TRUE(Named("fr-FR").TryParse("1 234,5", f)) << "a plain space for the no-break group separator";
  EXPECT_EQ(f, 1234.5f);
  EXPECT_TRUE(Inv().TryParse("1,5", f));
  EXPECT_EQ(f, 15.0f);
}

// Texts typed by people or stored under older culture data use look-alikes
// of some cultures' symbols: any no-break or plain space for a no-break
// group separator, an apostrophe for a typographic one, a hyphen-minus for
// the minus sign U+2212.
TEST(CultureTest, ParsingAcceptsLookAlikeSeparators) {
  constexpr const char* kNoBreakSpace = "\xC2\xA0";
  constexpr const char* kMinus = "\xE2\x88\x92";
  struct Case {
    const char* culture;
    std::string text;
    bool ok;
    double value;
  };
  // Look-alikes replace only the culture's own symbol: an apostrophe groups digits in de-CH but
  // not in en-US, whose separator is a comma. Even a matching one must follow a digit, so '234
  // fails. The literal with the typographic apostrophe is split so that its escape does not take
  // in the digit 2.
  const Case cases[] = {
      {"fr-FR", std::string("1") + kNoBreakSpace + "234,57", true, 1234.57},
      {"fr-FR", std::string("1") + kNarrowNoBreakSpace + "234,57", true, 1234.57},
      {"fr-CH", std::string("-1") + kNoBreakSpace + "000", true, -1000},
      {"sv-SE", std::string("1") + kNarrowNoBreakSpace + "234,5", true, 1234.5},
      {"de-CH", "1'234.57", true, 1234.57},
      {"de-CH", "1\xE2\x80\x99" "234.57", true, 1234.57},
      {"it-CH", "-12'345'678", true, -12345678},
      {"sv-SE", "-0,5", true, -0.5},
      {"sv-SE", std::string(kMinus) + "0,5", true, -0.5},
      {"nb-NO", "2,5e-3", true, 0.0025},
      {"fi-FI", "-1" + std::string(kNoBreakSpace) + "234,5", true, -1234.5},
      {"sv-SE", "-\xE2\x88\x9E", true, -std::numeric_limits<double>::infinity()},
      // Only where the culture's own symbol is the one looked alike.
      {"en-US", "1'234.5", false, 0},
      {"de-DE", std::string("1") + kNoBreakSpace + "234", false, 0},
      {"de-CH", "'234", false, 0},
      {"sv-SE", "--0,5", false, 0},
  };
  for (const Case& c : cases) {
    double value = -99;
    EXPECT_EQ(Named(c.culture).TryParse(c.text, value), c.ok) << c.culture << " " << c.text;
    EXPECT_EQ(value, c.ok ? c.value : -99) << c.culture << " " << c.text;
  }
  int32_t i = 0;
  EXPECT_TRUE(Named("sv-SE").TryParse("-12", i));
  EXPECT_EQ(i, -12);
  // Integer alone refuses group separators, so AllowThousands has to be added. The look-alike rule
  // holds for integers too.
  EXPECT_TRUE(Named("fr-FR").TryParse(std::string("5") + kNoBreakSpace + "000", i,
                                      NumberStyles::Integer | NumberStyles::AllowThousands));
  EXPECT_EQ(i, 5000);
  float f = 0;
  EXPECT_TRUE(Named("sv-SE").TryParse("0,5-", f, NumberStyles::Any));
  EXPECT_EQ(f, -0.5f);
}

TEST(CultureTest, IntegerParsing) {
  int32_t i = 0;
  EXPECT_TRUE(Inv().TryParse(" -12 ", i));
  EXPECT_EQ(i, -12);
  // The largest int32_t is accepted and one more is refused, not wrapped round to a negative.
  EXPECT_TRUE(Inv().TryParse("2147483647", i));
  EXPECT_EQ(i, INT32_MAX);
  EXPECT_FALSE(Inv().TryParse("2147483648", i));
  // Refused although the value is whole, because the default integer style has no decimal point.
  EXPECT_FALSE(Inv().TryParse("1.0", i));
  EXPECT_FALSE(Inv().TryParse("1,000", i));
  EXPECT_TRUE(Inv().TryParse("1,000", i, NumberStyles::Integer | NumberStyles::AllowThousands));
  EXPECT_EQ(i, 1000);
  int64_t wide = 0;
  EXPECT_FALSE(Inv().TryParse("99999999999999999999", wide));
}

TEST(CultureTest, DefaultDateTimeTextRoundTrips) {
  const DateTime when = *DateTime::FromCivil(2026, 12, 27, 14, 30, 48, 1234567);
  EXPECT_EQ(Inv().ToString(when), "12/27/2026 14:30:48");
  EXPECT_EQ(Named("en-US").ToString(when), "12/27/2026 2:30:48 PM");
  EXPECT_EQ(Named("de-DE").ToString(when), "27.12.2026 14:30:48");
  // The default text stops at the second, so the 1234567 ticks of the original are lost and the
  // value read back equals this one.
  const DateTime whole = *DateTime::FromCivil(2026, 12, 27, 14, 30, 48);
  for (const char* name : {"", "en-US", "de-DE", "fr-FR", "ja-JP", "en-GB"}) {
    const Culture& culture = *name ? Named(name) : Inv();
    DateTime back;
    ASSERT_TRUE(culture.TryParseDateTime(culture.ToString(when), back)) << name << " " << culture.ToString(when);
    EXPECT_EQ(back, whole) << name;
  }
  DateTime plainSpace;
  EXPECT_TRUE(Named("en-US").TryParseDateTime(std::string("12/27/2026 2:30:48") + kNarrowNoBreakSpace + "PM", plainSpace))
      << "a no-break space also reads";
  EXPECT_EQ(plainSpace, whole);
  // Starts from a known value so that the three refused texts below can be shown to leave it
  // unchanged: one in another culture's layout, one that is no date and one with month 13 and day
  // 45.
  DateTime untouched = whole;
  EXPECT_FALSE(Named("de-DE").TryParseDateTime("12/27/2026 2:30:48 PM", untouched));
  EXPECT_FALSE(Inv().TryParseDateTime("not a date", untouched));
  EXPECT_FALSE(Inv().TryParseDateTime("13/45/2026 14:30:48", untouched));
  EXPECT_EQ(untouched, whole);
  // The round-trip form is read under a culture with a different date layout. Without an offset
  // argument the clock time is kept as written, so +01:00 does not move it.
  EXPECT_TRUE(Named("de-DE").TryParseDateTime("2026-12-27T14:30:48.1234567+01:00", untouched));
  EXPECT_EQ(untouched, when);
  // The offset moves a round-trip text to the local clock: 14:30 at +01:00
  // is 08:30 at -05:00.
  DateTime local;
  // The last argument is the local offset in minutes, so -300 is five hours behind UTC. The text
  // is 13:30 in UTC, which gives 08:30.
  ASSERT_TRUE(Inv().TryParseDateTime("2026-12-27T14:30:48.1234567+01:00", local, -300));
  EXPECT_EQ(local, *DateTime::FromCivil(2026, 12, 27, 8, 30, 48, 1234567));
}

// Dates are proleptic Gregorian all the way back to year 1: no Julian
// calendar before 1582-10-15 in what is written or read.
TEST(CultureTest, EarlyDatesAreProlepticGregorian) {
  struct Case {
    const char* culture;
    DateTime when;
    const char* text;
    const char* shortDate;
  };
  // 10 October 1582 falls among the days left out when the Gregorian calendar was introduced, so a
  // calendar with that switch could not show it. The th-TH row adds 543 to the year, and reading
  // has to take it off again: 1000 is written as 1543.
  const Case cases[] = {
      {"", *DateTime::FromCivil(1, 1, 1), "01/01/0001 00:00:00", "01/01/0001"},
      {"", *DateTime::FromCivil(1582, 10, 10, 12), "10/10/1582 12:00:00", "10/10/1582"},
      {"", *DateTime::FromCivil(1582, 10, 15), "10/15/1582 00:00:00", "10/15/1582"},
      {"de-DE", *DateTime::FromCivil(1582, 10, 14, 8, 5, 3), "14.10.1582 08:05:03", "14.10.1582"},
      {"en-US", *DateTime::FromCivil(1000, 3, 1, 12), "3/1/1000 12:00:00 PM", "3/1/1000"},
      {"ja-JP", *DateTime::FromCivil(1500, 6, 15, 23, 59, 59), "1500/06/15 23:59:59", "1500/06/15"},
      // The culture's own calendar is kept: the Buddhist era in th-TH.
      {"th-TH", *DateTime::FromCivil(1000, 3, 1, 14, 30, 48), "1/3/1543 14:30:48", "1/3/1543"},
  };
  for (const Case& c : cases) {
    const Culture& culture = *c.culture ? Named(c.culture) : Inv();
    EXPECT_EQ(culture.ToString(c.when), c.text) << c.culture;
    EXPECT_EQ(culture.ToShortDateString(c.when), c.shortDate) << c.culture;
    DateTime back;
    EXPECT_TRUE(culture.TryParseDateTime(c.text, back)) << c.culture << " " << c.text;
    EXPECT_EQ(back, c.when) << c.culture << " " << c.text;
  }
  DateTime untouched;
  // A century year is a leap year only if 400 divides it, and 1000 fails that. The refused parse
  // leaves the default value in place.
  EXPECT_FALSE(Inv().TryParseDateTime("02/29/1000 00:00:00", untouched)) << "1000 is no Gregorian leap year";
  EXPECT_EQ(untouched, DateTime());
}

// The first and the last second of the range read back to the exact tick,
// and a time is shown in the second it is in: never the next one (or the
// next day), never the one before.
TEST(CultureTest, DateRangeEndsReadAndWriteExactly) {
  struct Case {
    const char* culture;
    const char* text;
    DateTime when;
  };
  const Case cases[] = {
      {"", "01/01/0001 00:00:00", *DateTime::FromCivil(1, 1, 1)},
      {"", "12/31/9999 23:59:59", *DateTime::FromCivil(9999, 12, 31, 23, 59, 59)},
      {"en-US", "1/1/0001 12:00:00 AM", *DateTime::FromCivil(1, 1, 1)},
      {"en-US", "12/31/9999 11:59:59 PM", *DateTime::FromCivil(9999, 12, 31, 23, 59, 59)},
      {"de-DE", "31.12.9999 23:59:59", *DateTime::FromCivil(9999, 12, 31, 23, 59, 59)},
      {"fr-FR", "01/01/0001 00:00:01", *DateTime::FromCivil(1, 1, 1, 0, 0, 1)},
  };
  for (const Case& c : cases) {
    const Culture& culture = *c.culture ? Named(c.culture) : Inv();
    DateTime back;
    EXPECT_TRUE(culture.TryParseDateTime(c.text, back)) << c.culture << " " << c.text;
    // Ticks are compared, so a value off by less than a second would fail although its text looked
    // right.
    EXPECT_EQ(back.Ticks(), c.when.Ticks()) << c.culture << " " << c.text;
  }
  struct Written {
    const char* culture;
    DateTime when;
    const char* text;
    const char* shortDate;
  };
  // One tick before the next second. Rounding instead of cutting off would turn 23:59:59 into
  // midnight of the next day, and at the end of 9999 would leave the range.
  constexpr int64_t kLastTick = DateTime::kTicksPerSecond - 1;
  // The rows without a fraction guard the other side: an exact second must not slip back to the
  // one before it.
  const Written written[] = {
      {"", *DateTime::FromCivil(2026, 12, 31, 23, 59, 59, kLastTick), "12/31/2026 23:59:59", "12/31/2026"},
      {"", *DateTime::FromCivil(9999, 12, 31, 23, 59, 59, kLastTick), "12/31/9999 23:59:59", "12/31/9999"},
      {"", *DateTime::FromCivil(6023, 6, 16, 14, 40, 57), "06/16/6023 14:40:57", "06/16/6023"},
      {"de-DE", *DateTime::FromCivil(9995, 6, 16, 21, 57, 14), "16.06.9995 21:57:14", "16.06.9995"},
      {"en-US", *DateTime::FromCivil(9999, 12, 31, 23, 59, 59, kLastTick), "12/31/9999 11:59:59 PM", "12/31/9999"},
  };
  for (const Written& w : written) {
    const Culture& culture = *w.culture ? Named(w.culture) : Inv();
    EXPECT_EQ(culture.ToString(w.when), w.text) << w.culture;
    EXPECT_EQ(culture.ToShortDateString(w.when), w.shortDate) << w.culture;
  }
  // 1,230,000 ticks are exactly 123 ms, so the trip through Unix milliseconds loses nothing even
  // in the last second of the range.
  EXPECT_EQ(DateTime::FromUnixMilliseconds(DateTime::FromCivil(9999, 12, 31, 23, 59, 59, 1'230'000)->UnixMilliseconds()),
            *DateTime::FromCivil(9999, 12, 31, 23, 59, 59, 1'230'000));
}

TEST(CultureTest, RoundTripDateText) {
  const DateTime when = *DateTime::FromCivil(2026, 3, 5, 7, 8, 9, 12);
  // The offset is given in minutes and only sets the suffix; the clock fields stay the same. The
  // fraction has seven digits, so 12 ticks are written as .0000012.
  EXPECT_EQ(when.ToRoundTripText(60), "2026-03-05T07:08:09.0000012+01:00");
  EXPECT_EQ(when.ToRoundTripText(-330), "2026-03-05T07:08:09.0000012-05:30");
  EXPECT_EQ(when.ToRoundTripText(0), "2026-03-05T07:08:09.0000012+00:00");
  DateTime back;
  int offset = 1;
  ASSERT_TRUE(DateTime::TryParseRoundTrip("2026-03-05T07:08:09.0000012-05:30", back, offset));
  EXPECT_EQ(back, when);
  EXPECT_EQ(offset, -330);
  ASSERT_TRUE(DateTime::TryParseRoundTrip("2026-03-05T07:08:09Z", back, offset));
  EXPECT_EQ(offset, 0);
  // The offset may be missing and the fraction shorter than seven digits. Digits count from the
  // left, so .5 is half a second, or 5,000,000 ticks.
  ASSERT_TRUE(DateTime::TryParseRoundTrip("2026-03-05T07:08:09.5", back, offset));
  EXPECT_EQ(back.FractionTicks(), 5000000);
  // Each text breaks one rule: 29 February outside a leap year, a space for the T, a point without
  // digits, hour 24, a one-digit offset hour and a stray character at the end.
  for (const char* bad : {"2026-02-29T00:00:00", "2026-03-05 07:08:09", "2026-03-05T07:08:09.", "2026-03-05T24:00:00",
                          "2026-03-05T07:08:09+1:00", "2026-03-05T07:08:09x"}) {
    EXPECT_FALSE(DateTime::TryParseRoundTrip(bad, back, offset)) << bad;
  }
  EXPECT_EQ(when.DayOfWeek(), 4);  // a Thursday
  // Days count from Sunday as 0, which makes Thursday 4.
  EXPECT_EQ(DateTime::FromCivil(2026, 12, 27)->DayOfWeek(), 0);
  EXPECT_EQ((when + std::chrono::hours(24)).Day(), 6);
  EXPECT_FALSE(DateTime::FromCivil(2026, 2, 29).has_value());
  EXPECT_TRUE(DateTime::FromCivil(2024, 2, 29).has_value());
  const auto epoch = std::chrono::system_clock::time_point{};
  // The offset is passed twice because the first call moves the clock 90 minutes past midnight,
  // while the second only writes the suffix.
  EXPECT_EQ(DateTime::FromSystemTime(epoch, 90).ToRoundTripText(90), "1970-01-01T01:30:00.0000000+01:30");
}

TEST(CultureTest, RegionsAndTheCurrentCulture) {
  // A region is found from a full culture name or from its own code. A language alone, such as en,
  // names no region and is refused.
  EXPECT_EQ(Region::FromName("en-US"), (Region{"US", "United States"}));
  EXPECT_EQ(Region::FromName("FR"), (Region{"FR", "France"}));
  EXPECT_EQ(Region::FromName("de_DE")->displayName, "Germany");
  EXPECT_FALSE(Region::FromName("en").has_value());
  EXPECT_FALSE(Region::FromName("QQ").has_value());

  Cultures cultures;
  EXPECT_TRUE(cultures.Current().IsInvariant());
  EXPECT_EQ(cultures.CurrentRegion(), Region::Invariant());
  // Changing the current culture leaves Invariant() as it was, so stored texts can keep using the
  // dot.
  cultures.SetCurrent(Named("de-DE"));
  EXPECT_EQ(cultures.Current().ToString(0.5f), "0,5");
  EXPECT_EQ(cultures.Invariant().ToString(0.5f), "0.5");

  // The encoding after the dot and the modifier after @ are ignored. C and unknown locales fall
  // back to the invariant culture instead of failing, and a bare language such as fr leaves the
  // region invariant.
  Cultures fromLocale = Cultures::FromLocaleName("de_DE.UTF-8");
  EXPECT_EQ(fromLocale.Current().Name(), "de-DE");
  EXPECT_EQ(fromLocale.CurrentRegion().displayName, "Germany");
  EXPECT_EQ(Cultures::FromLocaleName("fr_FR@euro").Current().Name(), "fr-FR");
  EXPECT_TRUE(Cultures::FromLocaleName("C.UTF-8").Current().IsInvariant());
  EXPECT_TRUE(Cultures::FromLocaleName("zz_ZZ").Current().IsInvariant());
  EXPECT_EQ(Cultures::FromLocaleName("fr").CurrentRegion(), Region::Invariant());
}

}  // namespace
}  // namespace engine
