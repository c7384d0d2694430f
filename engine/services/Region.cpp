#include "engine/services/Region.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>

namespace engine {

std::optional<Region> Region::FromName(std::string_view name) {
  std::string icuName(name);
  std::replace(icuName.begin(), icuName.end(), '-', '_');
  // A bare two-letter code is a region, not a language.
  if (icuName.size() == 2 && std::isupper(static_cast<unsigned char>(icuName[0])) &&
      std::isupper(static_cast<unsigned char>(icuName[1]))) {
    icuName = "und_" + icuName;
  }
  const icu::Locale locale(icuName.c_str());
  const std::string country = locale.getCountry();
  if (locale.isBogus() || country.size() != 2) return std::nullopt;
  icu::UnicodeString display;
  locale.getDisplayCountry(icu::Locale::getEnglish(), display);
  std::string displayName;
  display.toUTF8String(displayName);
  // ICU echoes a code it has no name for.
  if (displayName.empty() || displayName == country) return std::nullopt;
  return Region{country, displayName};
}

Region Region::Invariant() { return Region{"IV", "Invariant Country"}; }

}  // namespace engine
