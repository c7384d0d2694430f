#pragma once
// A country or region as culture data names it: its two-letter ISO 3166 code
// and its English display name ("US", "United States").

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Region {
  std::string twoLetterCode;
  std::string displayName;

  // The region of a culture name ("en-US", "de_DE") or a bare region code
  // ("FR"); nullopt when the name carries no region the culture data knows.
  static std::optional<Region> FromName(std::string_view name);
  // The region of the invariant culture: "IV", "Invariant Country".
  static Region Invariant();

  bool operator==(const Region&) const = default;
};

}  // namespace engine
