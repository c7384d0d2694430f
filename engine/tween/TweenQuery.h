#pragma once
// Selects tweens for the manager's group operations: by id, by target key, or
// both. Only tweens that are not nested in a sequence are selected; delayed
// calls are tweens and are selected like them.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct TweenQuery {
  std::optional<std::string> id;
  // Compared when `matchTarget` is set; a null key then matches nothing, so
  // "the tweens of a missing object" never means "all tweens".
  const void* target = nullptr;
  bool matchTarget = false;

  static TweenQuery All() { return {}; }
  static TweenQuery ById(std::string_view id) { return {std::string(id), nullptr, false}; }
  static TweenQuery ByTarget(const void* target) { return {std::nullopt, target, true}; }
  static TweenQuery ByIdAndTarget(std::string_view id, const void* target) {
    return {std::string(id), target, true};
  }
};

}  // namespace engine
