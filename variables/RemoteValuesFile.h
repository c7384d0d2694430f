#pragma once
// The remote-values file: one JSON object whose members map a variable's
// asset name to a JSON *text* holding that variable's candidate list
// ({"values":[...]}). The same form is downloaded, stored as "config.json"
// and shipped as the built-in resource "config".
//
// Everything here reads outside input: nothing asserts, nothing throws, and
// a text longer than kMaxBytes is refused before it is parsed. JSON numbers
// are read culture-invariant.
//
// Thread: any (no shared state).

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace vesk {

class RemoteValuesFile {
 public:
  using Map = std::map<std::string, std::string, std::less<>>;

  // The largest file accepted (1 MiB); the studio's files are a few KiB.
  static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;

  // Reads the file form into `values` (replaced only on success). False,
  // with `values` untouched and the reason in `error`, when the text is too
  // long, not JSON, not an object, or has a member whose value is not a
  // string. The member texts themselves are not looked into.
  static bool Parse(std::string_view text, Map& values, std::string& error);

  // Parse, and also every member text must be a candidate list (see
  // IsCandidateList). A download must pass this before it replaces the
  // stored copy, so that a reply that is no remote-values file (a captive
  // portal's page, a cut-off transfer) never replaces a good one.
  static bool Validate(std::string_view text, Map& values, std::string& error);

  // Whether `text` is a JSON object with a "values" member that is an
  // array. The elements' form depends on the variable and is checked when
  // the variable reads them.
  static bool IsCandidateList(std::string_view text);
};

}  // namespace vesk
