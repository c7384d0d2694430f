/*
 * Converts between the link's text messages and typed values, without keeping any state. Incoming
 * text is split into type and data, and haptic data is parsed further; outgoing touches and screen
 * sizes are formatted. Input that does not fit gives an empty optional.
 */
#include "devtools/remote/RemoteText.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace vesk {
namespace {

// Empty fields are kept: "a--b" gives "a", "" and "b". The views point into the given text, which
// must outlive them.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  std::size_t begin = 0;
  while (true) {
    const std::size_t end = text.find(separator, begin);
    if (end == std::string_view::npos) {
      fields.push_back(text.substr(begin));
      return fields;
    }
    fields.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
}

std::optional<float> ParseFloat(std::string_view field) {
  if (field.empty()) return std::nullopt;
  float value = 0.0f;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The whole field has to be a finite number: "0.5" is accepted, while "0.5x" and "inf" are
  // refused.
  if (error != std::errc() || end != field.data() + field.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

void AppendOneDecimal(std::string& out, float value) {
  // Even the largest float needs only 39 digits before the point, so 64 characters are enough.
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
  if (error == std::errc()) out.append(buffer, end);
}

}  // namespace

std::optional<RemoteText> SplitRemoteText(std::string_view text) {
  const std::size_t first = text.find('_');
  if (first == std::string_view::npos) return std::nullopt;
  const std::string_view rest = text.substr(first + 1);
  // Data ends at a second underscore: "vh_a_b" gives "vh" and "a". "sch_" gives empty data, but
  // "sch" alone is refused above.
  return RemoteText{std::string(text.substr(0, first)), std::string(rest.substr(0, rest.find('_')))};
}

std::optional<ContinuousHapticData> ParseContinuousHapticData(std::string_view data) {
  const std::vector<std::string_view> fields = SplitAt(data, '-');
  // Fields beyond the fourth are ignored. A leading minus sign counts as a separator, leaving an
  // empty field that ParseFloat refuses.
  if (fields.size() < 4) return std::nullopt;
  const auto intensity = ParseFloat(fields[0]);
  const auto sharpness = ParseFloat(fields[1]);
  const auto duration = ParseFloat(fields[2]);
  const auto kind = engine::HapticKindFromName(fields[3]);
  if (!intensity || !sharpness || !duration || !kind) return std::nullopt;
  return ContinuousHapticData{*intensity, *sharpness, *duration, *kind};
}

std::optional<std::string> FormatTouchData(engine::TouchPhase phase, const engine::Vector2& position) {
  std::string out;
  switch (phase) {
    case engine::TouchPhase::Began: out = "touchBegan-"; break;
    case engine::TouchPhase::Moved: out = "touchMoved-"; break;
    case engine::TouchPhase::Stationary: out = "touchStationary-"; break;
    case engine::TouchPhase::Ended: out = "touchEnded-"; break;
    case engine::TouchPhase::Canceled: return std::nullopt;
  }
  // A touch that began at (12.34, 56) becomes "touchBegan-(12.3, 56.0)".
  out += '(';
  AppendOneDecimal(out, position.x);
  out += ", ";
  AppendOneDecimal(out, position.y);
  out += ')';
  return out;
}

std::string FormatScreenSizeData(int width, int height) {
  return std::to_string(width) + "-" + std::to_string(height);
}

}  // namespace vesk
