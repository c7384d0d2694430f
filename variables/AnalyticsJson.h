#pragma once
// The writer of the studio's analytics events: one compact JSON object (no
// blanks), members in the order they are written. Its forms are fixed by the
// events server:
//   - texts: characters outside printable ASCII (32-126), the quote and the
//     backslash are escaped (\uXXXX of the UTF-16 code units; a byte that is
//     no valid UTF-8 is written as U+FFFD); an absent text is null;
//   - ints: JSON integers;
//   - doubles: the general invariant form with up to 15 significant
//     digits, with ".0" appended when it has neither a decimal point nor an
//     exponent (2 -> 2.0, 0 -> 0.0); a value that is not finite is null, as
//     JSON has no form for it;
//   - objects of text members, and raw JSON members.
//
// Thread: any (no shared state).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vesk::VeskAnalytics {

class AnalyticsJson {
 public:
  AnalyticsJson() : _text("{") {}

  void Text(std::string_view name, const std::optional<std::string>& value);
  void Int(std::string_view name, std::int32_t value);
  void Double(std::string_view name, double value);
  // An object of text members, in the given order.
  void TextObject(std::string_view name, const std::vector<std::pair<std::string, std::string>>& members);
  // `json` written as it is (it must be one JSON value).
  void Raw(std::string_view name, std::string_view json);

  // The object so far, closed.
  std::string Finish() const { return _text + "}"; }

  // A JSON string literal of `text`, escaped as above.
  static std::string Quote(std::string_view text);
  // The double form above, without the member name.
  static std::string Number(double value);

 private:
  void Name(std::string_view name);
  std::string _text;
  bool _first = true;
};

}  // namespace vesk::VeskAnalytics
