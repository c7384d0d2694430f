#pragma once
// The culture service: the invariant culture beside a settable current
// culture and current region, which the device's settings give at start and
// tests set. One per engine context; main thread.

#include <string_view>

#include "engine/services/Culture.h"
#include "engine/services/Region.h"

namespace engine {

class Cultures {
 public:
  // Current culture and region: the invariant ones.
  Cultures();
  // From a POSIX locale name as LANG holds it ("de_DE.UTF-8", "fr_FR@euro");
  // "C", "POSIX", empty or unknown names give the invariant culture, and a
  // culture without a region the invariant region.
  static Cultures FromLocaleName(std::string_view localeName);
  // From the environment: LC_ALL, else LC_MESSAGES, else LANG.
  static Cultures FromEnvironment();

  const Culture& Invariant() const { return Culture::Invariant(); }
  const Culture& Current() const { return _current; }
  void SetCurrent(const Culture& culture) { _current = culture; }

  const Region& CurrentRegion() const { return _region; }
  void SetCurrentRegion(const Region& region) { _region = region; }

 private:
  Culture _current;
  Region _region;
};

}  // namespace engine
