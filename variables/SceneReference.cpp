/*
 * Hashes a scene reference by its path alone; the name plays no part.
 */
#include "variables/SceneReference.h"

#include <functional>

namespace vesk {

std::size_t SceneReference::GetHashCode() const {
  return std::size_t{5825211} + (scenePath.empty() ? std::size_t{0} : std::hash<std::string>{}(scenePath));
}

}  // namespace vesk
