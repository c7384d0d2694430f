#pragma once
// One culture: how numbers and dates are written and read in it, backed by
// ICU's culture data (separators, signs, grouping, date and time patterns,
// English names). The invariant culture is fixed and culture-data free:
// "." and ",", groups of three, "MM/dd/yyyy HH:mm:ss".
//
// Number texts follow the format strings NumberFormatter documents; float
// texts use 7 significant digits unless a format says otherwise, doubles 15.
// Immutable once made; cheap to copy. Any thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/DateTime.h"
#include "engine/services/NumberFormatInfo.h"
#include "engine/services/NumberStyles.h"

namespace engine {

class Culture {
 public:
  static const Culture& Invariant();
  // A culture by name ("de-DE", "de_DE", "fr", "en-US"); nullopt when the
  // culture data has no such culture.
  static std::optional<Culture> FromName(std::string_view name);
  // The first culture, in the order of their names ("fr" before "fr-CA"),
  // among every culture the platform knows whose English name equals
  // `englishName` exactly ("French" finds "fr"); nullopt when none does.
  static std::optional<Culture> FindByEnglishName(std::string_view englishName);

  // "de-DE"; "" for the invariant culture.
  const std::string& Name() const { return _name; }
  // "German (Germany)"; "Invariant Language (Invariant Country)".
  const std::string& EnglishName() const { return _englishName; }
  // The language alone: "German"; "Invariant Language".
  const std::string& LanguageEnglishName() const { return _languageEnglishName; }
  // "DE"; "" when the culture names no region.
  const std::string& RegionCode() const { return _regionCode; }
  bool IsInvariant() const { return _name.empty(); }

  const NumberFormatInfo& NumberFormat() const { return _numbers; }
  const std::string& DecimalSeparator() const { return _numbers.decimalSeparator; }
  const std::string& GroupSeparator() const { return _numbers.groupSeparator; }

  // Empty format: the general form ("G": 7 significant digits for floats,
  // 15 for doubles, all digits for integers).
  std::string ToString(float value, std::string_view format = {}) const;
  std::string ToString(double value, std::string_view format = {}) const;
  std::string ToString(int32_t value, std::string_view format = {}) const;
  std::string ToString(int64_t value, std::string_view format = {}) const;

  // False, with `value` unchanged, when the text is not a number of the
  // styles or does not fit the type.
  bool TryParse(std::string_view text, float& value, NumberStyles styles = NumberStyles::FloatThousands) const;
  bool TryParse(std::string_view text, double& value, NumberStyles styles = NumberStyles::FloatThousands) const;
  bool TryParse(std::string_view text, int32_t& value, NumberStyles styles = NumberStyles::Integer) const;
  bool TryParse(std::string_view text, int64_t& value, NumberStyles styles = NumberStyles::Integer) const;

  // The default date-time text: the short date (with a four-digit year) and
  // the long time, as "12/27/2026 2:30:48 PM" in en-US, with plain spaces
  // where the culture data has no-break ones. Seconds precision.
  std::string ToString(const DateTime& value) const;
  // The short date alone, with a four-digit year: "12/27/2026" in en-US,
  // "27.12.2026" in de-DE, "12/27/2026" in the invariant culture.
  std::string ToShortDateString(const DateTime& value) const;
  // Reads the default date-time text of this culture, or a round-trip text
  // ("2026-12-27T14:30:48.1234567+01:00"). A round-trip text's offset moves
  // it to the local wall clock when `localOffsetMinutes` is given (minutes
  // east of UTC); otherwise it is taken as written. False, `value`
  // unchanged, for anything else.
  bool TryParseDateTime(std::string_view text, DateTime& value,
                        std::optional<int> localOffsetMinutes = std::nullopt) const;
  // The pattern behind ToString(DateTime), in ICU pattern letters.
  const std::string& DateTimePattern() const { return _dateTimePattern; }

 private:
  Culture() = default;

  std::string _name;
  std::string _icuName;
  std::string _englishName;
  std::string _languageEnglishName;
  std::string _regionCode;
  NumberFormatInfo _numbers;
  std::string _dateTimePattern;
  std::string _shortDatePattern;
};

}  // namespace engine
