/*
 * Turns a POSIX locale name, given directly or taken from the environment, into a current culture
 * and region, starting from the invariant pair and replacing each only when its lookup succeeds.
 */
#include "engine/services/Cultures.h"

#include <cstdlib>
#include <string>

namespace engine {

Cultures::Cultures() : _current(Culture::Invariant()), _region(Region::Invariant()) {}

Cultures Cultures::FromLocaleName(std::string_view localeName) {
  Cultures cultures;
  // Cuts codeset and modifier, "de_DE.UTF-8" to "de_DE"; with neither, npos keeps the whole name.
  std::string name(localeName.substr(0, localeName.find_first_of(".@")));
  if (name.empty() || name == "C" || name == "POSIX") return cultures;
  if (auto culture = Culture::FromName(name)) {
    cultures._current = *culture;
    if (auto region = Region::FromName(name)) cultures._region = *region;
  }
  return cultures;
}

Cultures Cultures::FromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // An empty variable counts as unset; the first non-empty one decides, even when its name is
    // unknown.
    if (const char* value = std::getenv(variable); value && *value) return FromLocaleName(value);
  }
  return Cultures();
}

}  // namespace engine
