/*
 * Builds cultures from ICU locale data and uses them to format and parse numbers and dates.
 * FromName turns a name into number symbols, group sizes and two date patterns; FindByEnglishName
 * searches by display name and ends in FromName. Number calls hand the stored symbols to
 * NumberFormatter, while date calls build a new ICU formatter each time from the stored locale
 * name and pattern.
 */
#include "engine/services/Culture.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/NumberFormatter.h"

namespace engine {
namespace {

std::string Utf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

std::string Symbol(const icu::DecimalFormatSymbols& symbols, icu::DecimalFormatSymbols::ENumberFormatSymbol which) {
  return Utf8(symbols.getSymbol(which));
}

bool IsKnownLanguage(const std::string& language) {
  int32_t count = 0;
  const icu::Locale* available = icu::Locale::getAvailableLocales(count);
  for (int32_t i = 0; i < count; ++i) {
    if (language == available[i].getLanguage()) return true;
  }
  return false;
}

bool IsKnownCountry(const std::string& country) {
  for (const char* const* code = icu::Locale::getISOCountries(); *code; ++code) {
    if (country == *code) return true;
  }
  return false;
}

// No-break spaces (newer culture data puts a narrow one before "PM") become
// plain spaces, so stored texts read back under older and newer culture data.
std::string PlainSpaces(std::string text) {
  for (std::string_view space : {std::string_view("\xE2\x80\xAF"), std::string_view("\xC2\xA0")}) {
    // The search resumes one byte on, just past the single space that replaced the two or three
    // bytes found.
    for (size_t at = text.find(space); at != std::string::npos; at = text.find(space, at + 1)) {
      text.replace(at, space.size(), " ");
    }
  }
  return text;
}

// The culture's short date pattern, with a four-digit year where the culture
// data gives two: a two-letter year would lose the century.
std::string ShortDatePattern(const icu::Locale& locale) {
  std::unique_ptr<icu::DateFormat> date(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
  auto* simpleDate = dynamic_cast<icu::SimpleDateFormat*>(date.get());
  // The cast also yields null when ICU returned no format, so both cases take the fixed pattern.
  if (!simpleDate) return "MM/dd/yyyy";
  icu::UnicodeString datePattern;
  simpleDate->toPattern(datePattern);
  std::string d = Utf8(datePattern);
  // Pattern letters outside quotes only.
  std::string out;
  bool quoted = false;
  for (size_t i = 0; i < d.size(); ++i) {
    // A doubled quote, ICU's escape for a literal one, toggles twice and so leaves the state as it
    // was.
    if (d[i] == '\'') quoted = !quoted;
    if (!quoted && d[i] == 'y') {
      size_t run = 0;
      while (i + run < d.size() && d[i + run] == 'y') ++run;
      // Only a run of exactly two is widened: "dd/MM/yy" becomes "dd/MM/yyyy", while "y" and
      // "yyyy" stay as they are.
      out += run == 2 ? "yyyy" : d.substr(i, run);
      i += run - 1;
      continue;
    }
    out.push_back(d[i]);
  }
  return PlainSpaces(out);
}

// Short date with a four-digit year, then the long time.
std::string DefaultDateTimePattern(const icu::Locale& locale, const std::string& shortDatePattern) {
  std::unique_ptr<icu::DateFormat> time(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale));
  auto* simpleTime = dynamic_cast<icu::SimpleDateFormat*>(time.get());
  if (!simpleTime) return "MM/dd/yyyy HH:mm:ss";
  icu::UnicodeString timePattern;
  simpleTime->toPattern(timePattern);
  return PlainSpaces(shortDatePattern + " " + Utf8(timePattern));
}

std::unique_ptr<icu::SimpleDateFormat> DateFormatter(const std::string& icuName, const std::string& pattern) {
  UErrorCode status = U_ZERO_ERROR;
  auto formatter = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8(pattern),
                                                           icu::Locale(icuName.c_str()), status);
  // Null tells the callers to do without ICU: the text functions cut down the round-trip text, and
  // parsing returns false.
  if (U_FAILURE(status)) return nullptr;
  // DateTime's calendar is proleptic Gregorian: no Julian dates before
  // 1582-10-15. The culture's own calendar stays (a Buddhist era is a
  // Gregorian calendar too); only a Gregorian one has the change date.
  std::unique_ptr<icu::Calendar> calendar(formatter->getCalendar()->clone());
  if (auto* gregorian = dynamic_cast<icu::GregorianCalendar*>(calendar.get())) {
    gregorian->setGregorianChange(U_DATE_MIN, status);
    if (U_FAILURE(status)) return nullptr;
    // The formatter takes ownership here, hence release(); a calendar of another kind is freed
    // with the unique_ptr and the formatter keeps its own.
    formatter->adoptCalendar(calendar.release());
  }
  // DateTime carries wall-clock time: no zone conversion.
  formatter->adoptTimeZone(icu::TimeZone::getGMT()->clone());
  // The zone and the lenient flag are both stored in the formatter's current calendar, so they are
  // set after the calendar is replaced. Strict mode makes parsing refuse 31 February instead of
  // rolling it into March.
  formatter->setLenient(false);
  return formatter;
}

}  // namespace

const Culture& Culture::Invariant() {
  // Built once, on the first call; _name, _regionCode and _numbers keep their defaults because the
  // lambda does not set them.
  static const Culture invariant = [] {
    Culture c;
    c._icuName = "en_US_POSIX";
    c._englishName = "Invariant Language (Invariant Country)";
    c._languageEnglishName = "Invariant Language";
    c._dateTimePattern = "MM/dd/yyyy HH:mm:ss";
    c._shortDatePattern = "MM/dd/yyyy";
    return c;
  }();
  return invariant;
}

std::optional<Culture> Culture::FindByEnglishName(std::string_view englishName) {
  // Every language ICU knows, alone and with each of its regions, sorted by
  // the culture names they give.
  std::vector<std::string> names;
  int32_t count = 0;
  const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
  for (int32_t i = 0; i < count; ++i) {
    std::string name = locales[i].getName();
    std::replace(name.begin(), name.end(), '_', '-');
    names.push_back(locales[i].getLanguage());
    names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  // unique drops only neighbouring duplicates, so it needs the sort before it; a language is
  // pushed again for each of its regions.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  for (const std::string& name : names) {
    std::string icuName = name;
    std::replace(icuName.begin(), icuName.end(), '-', '_');
    icu::UnicodeString text;
    if (Utf8(icu::Locale(icuName.c_str()).getDisplayName(icu::Locale::getEnglish(), text)) != englishName) continue;
    std::optional<Culture> culture = FromName(name);
    // FromName may refuse a candidate or give it another display name; the search then goes on to
    // the next one.
    if (culture && culture->EnglishName() == englishName) return culture;
  }
  return std::nullopt;
}

std::optional<Culture> Culture::FromName(std::string_view name) {
  std::string icuName(name);
  std::replace(icuName.begin(), icuName.end(), '-', '_');
  const icu::Locale locale(icuName.c_str());
  // ICU builds a Locale even for codes it has no data for, so the language is looked up in its
  // list; otherwise an invented name would give a culture filled with fallback data.
  if (locale.isBogus() || !IsKnownLanguage(locale.getLanguage())) return std::nullopt;
  const std::string country = locale.getCountry();
  // A name without a country passes, as in "fr"; a numeric region such as 419 is not an ISO
  // country code and is refused.
  if (!country.empty() && !IsKnownCountry(country)) return std::nullopt;

  Culture c;
  c._icuName = locale.getName();
  // The name is rebuilt from the parsed parts, so "zh_Hans_CN" gives "zh-Hans-CN"; keywords stay
  // in _icuName but do not reach _name.
  c._name = locale.getLanguage();
  if (const std::string script = locale.getScript(); !script.empty()) c._name += "-" + script;
  if (!country.empty()) c._name += "-" + country;
  c._regionCode = country;
  icu::UnicodeString text;
  c._englishName = Utf8(locale.getDisplayName(icu::Locale::getEnglish(), text));
  text.remove();
  c._languageEnglishName = Utf8(locale.getDisplayLanguage(icu::Locale::getEnglish(), text));

  UErrorCode status = U_ZERO_ERROR;
  icu::DecimalFormatSymbols symbols(locale, status);
  if (U_FAILURE(status)) return std::nullopt;
  using S = icu::DecimalFormatSymbols;
  c._numbers.decimalSeparator = Symbol(symbols, S::kDecimalSeparatorSymbol);
  c._numbers.groupSeparator = Symbol(symbols, S::kGroupingSeparatorSymbol);
  c._numbers.negativeSign = Symbol(symbols, S::kMinusSignSymbol);
  c._numbers.positiveSign = Symbol(symbols, S::kPlusSignSymbol);
  c._numbers.nanSymbol = Symbol(symbols, S::kNaNSymbol);
  c._numbers.positiveInfinitySymbol = Symbol(symbols, S::kInfinitySymbol);
  // Joined from two symbols set above, so it has to come after both.
  c._numbers.negativeInfinitySymbol = c._numbers.negativeSign + c._numbers.positiveInfinitySymbol;
  std::unique_ptr<icu::NumberFormat> numberFormat(icu::NumberFormat::createInstance(locale, status));
  if (auto* decimal = dynamic_cast<icu::DecimalFormat*>(numberFormat.get()); decimal && U_SUCCESS(status)) {
    // Hindi has a primary size of 3 and a secondary size of 2, which groups 1234567 as 12,34,567.
    // A primary size that is not positive becomes 3. Without a decimal format the default sizes
    // stay and the culture is still returned.
    c._numbers.primaryGroupSize = decimal->getGroupingSize() > 0 ? decimal->getGroupingSize() : 3;
    c._numbers.secondaryGroupSize = std::max(0, decimal->getSecondaryGroupingSize());
  }
  c._shortDatePattern = ShortDatePattern(locale);
  // The short date pattern is the first half of this one, so it is made first.
  c._dateTimePattern = DefaultDateTimePattern(locale, c._shortDatePattern);
  return c;
}

std::string Culture::ToString(float value, std::string_view format) const {
  return NumberFormatter::Format(static_cast<double>(value), NumberFormatter::kFloatDigits, format, _numbers);
}

std::string Culture::ToString(double value, std::string_view format) const {
  return NumberFormatter::Format(value, NumberFormatter::kDoubleDigits, format, _numbers);
}

std::string Culture::ToString(int32_t value, std::string_view format) const {
  return NumberFormatter::Format(static_cast<int64_t>(value), format, _numbers);
}

std::string Culture::ToString(int64_t value, std::string_view format) const {
  return NumberFormatter::Format(value, format, _numbers);
}

bool Culture::TryParse(std::string_view text, float& value, NumberStyles styles) const {
  return NumberFormatter::Parse(text, styles, _numbers, value);
}

bool Culture::TryParse(std::string_view text, double& value, NumberStyles styles) const {
  return NumberFormatter::Parse(text, styles, _numbers, value);
}

bool Culture::TryParse(std::string_view text, int64_t& value, NumberStyles styles) const {
  return NumberFormatter::Parse(text, styles, _numbers, value);
}

bool Culture::TryParse(std::string_view text, int32_t& value, NumberStyles styles) const {
  int64_t wide = 0;
  if (!NumberFormatter::Parse(text, styles, _numbers, wide)) return false;
  // Parsing in 64 bits lets 2147483648 be seen as out of range instead of wrapping; value is left
  // untouched on failure.
  if (wide < INT32_MIN || wide > INT32_MAX) return false;
  value = static_cast<int32_t>(wide);
  return true;
}

std::string Culture::ToShortDateString(const DateTime& value) const {
  auto formatter = DateFormatter(_icuName, _shortDatePattern);
  if (!formatter) return value.ToRoundTripText(0).substr(0, 10);
  // The day is cut off in ticks: a late time's milliseconds as a double can
  // round up into the next day.
  const double ms = DateTime::FromTicks(value.Ticks() - value.Ticks() % DateTime::kTicksPerDay).UnixMilliseconds();
  icu::UnicodeString text;
  formatter->format(ms, text);
  return Utf8(text);
}

std::string Culture::ToString(const DateTime& value) const {
  auto formatter = DateFormatter(_icuName, _dateTimePattern);
  if (!formatter) return value.ToRoundTripText(0).substr(0, 19);
  // Whole seconds, cut off in ticks: the default text has no fraction, and
  // rounding up would show a second that has not begun.
  const double ms = DateTime::FromTicks(value.Ticks() - value.FractionTicks()).UnixMilliseconds();
  icu::UnicodeString text;
  formatter->format(ms, text);
  return Utf8(text);
}

bool Culture::TryParseDateTime(std::string_view text, DateTime& value, std::optional<int> localOffsetMinutes) const {
  int offset = 0;
  DateTime written;
  if (DateTime::TryParseRoundTrip(text, written, offset)) {
    // With a local offset of 120 and a written offset of 60, 60 * (120 - 60) = 3600 seconds are
    // added, so 10:00 becomes 11:00. Without a local offset the clock time stays as written and
    // its offset is dropped.
    value = localOffsetMinutes ? written.AddSeconds(60.0 * (*localOffsetMinutes - offset)) : written;
    return true;
  }
  auto formatter = DateFormatter(_icuName, _dateTimePattern);
  if (!formatter) return false;
  // The stored pattern had its no-break spaces made plain, so the input gets the same treatment in
  // order to match.
  const std::string plain = PlainSpaces(std::string(text));
  const icu::UnicodeString input = icu::UnicodeString::fromUTF8(plain);
  icu::ParsePosition position(0);
  const UDate ms = formatter->parse(input, position);
  // ICU's parse accepts a valid beginning, so the end position is checked too and text after the
  // date is refused.
  if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return false;
  const DateTime parsed = DateTime::FromUnixMilliseconds(ms);
  if (parsed.Year() < 1 || parsed.Year() > 9999) return false;
  value = parsed;
  return true;
}

}  // namespace engine
