/*
 * Collects the facts of a Linux desktop from the firmware's product name, uname, the os-release
 * file and the given cultures. Sources that cannot be read do not fail the call: each leaves its
 * fact empty or at a fallback. The screen values are fixed.
 */
#include "engine/services/DeviceFacts.h"

#include <sys/utsname.h>

#include <algorithm>
#include <fstream>
#include <thread>

namespace engine {
namespace {

// A missing or unreadable file gives an empty line, which Desktop turns into its fallback.
std::string FirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

// PRETTY_NAME of /etc/os-release, without its quotes.
std::string Distribution() {
  std::ifstream in("/etc/os-release");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
    std::string value = line.substr(12);
    // The size test keeps a value of a single quote character from being taken as both opening and
    // closing quote.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return value;
  }
  return {};
}

}  // namespace

DeviceFacts DeviceFacts::Desktop(std::string identifier, std::string version, const Cultures& cultures) {
  DeviceFacts facts;
  facts.identifier = std::move(identifier);
  facts.version = std::move(version);
  facts.platform = "Linux";
  const Culture& culture = cultures.Current();
  facts.language = culture.IsInvariant() ? "Unknown" : culture.LanguageEnglishName();
  facts.region = cultures.CurrentRegion().twoLetterCode;
  facts.model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
  if (facts.model.empty()) facts.model = "PC";
  utsname names{};
  // When uname fails the operating-system text stays empty, without the distribution either.
  if (::uname(&names) == 0) {
    facts.operatingSystem = std::string(names.sysname) + " " + names.release;
    if (const std::string distribution = Distribution(); !distribution.empty()) {
      facts.operatingSystem += " " + distribution;
    }
  }
  // hardware_concurrency may return 0 when the count is unknown, so at least one processor is
  // reported.
  facts.processorCount = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  facts.screenWidth = 1125;
  facts.screenHeight = 2436;
  facts.screenDpi = 96.0f;
  return facts;
}

}  // namespace engine
