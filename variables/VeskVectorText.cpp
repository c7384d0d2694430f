/*
 * Joins vector components into one text and splits it again, using the current culture both ways
 * so that numbers survive the round trip.
 */
#include "variables/VeskVectorText.h"

#include "engine/services/Services.h"
#include "variables/VeskValueText.h"

namespace vesk {

std::string VeskVectorText::Join(const float* components, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ';';
    text += VeskValueText::CurrentFloat(components[i]);
  }
  return text;
}

std::optional<std::vector<float>> VeskVectorText::Split(std::string_view text, int count) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(';', start);
    // An empty text still yields one empty part.
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
    // Stops a long text early: with count 2, "1;2;3;4" ends here after the third part, while
    // "1;2;3" fails the exact check below.
    if (parts.size() > static_cast<std::size_t>(count)) return std::nullopt;
  }
  if (parts.size() != static_cast<std::size_t>(count)) return std::nullopt;
  const engine::Culture& culture = engine::Services::Current().Culture().Current();
  std::vector<float> components(static_cast<std::size_t>(count), 0.0f);
  for (int i = 0; i < count; ++i) {
    float component = 0.0f;
    // A failed parse leaves the slot at its initial 0.
    if (culture.TryParse(parts[static_cast<std::size_t>(i)], component)) components[static_cast<std::size_t>(i)] = component;
  }
  return components;
}

}  // namespace vesk
