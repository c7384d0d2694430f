#pragma once
// How keyboard and controller navigation moves from a selectable. `None`
// also keeps a pointer press from selecting it.

namespace engine {

enum class NavigationMode : int {
  None = 0,
  Horizontal = 1,
  Vertical = 2,
  Automatic = 3,
  Explicit = 4,
};

}  // namespace engine
