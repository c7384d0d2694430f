#pragma once
// The stored text of the vector variables: components joined by ";" in the
// device's current number format, and the split that reads them back.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

struct VeskVectorText {
  static std::string Join(const float* components, int count);
  // `count` components, or nullopt when the text does not have exactly
  // `count` parts; a part that is no number reads as 0.
  static std::optional<std::vector<float>> Split(std::string_view text, int count);
};

}  // namespace vesk
