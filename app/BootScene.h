#pragma once
// The scene the app boots until the game's scenes are registered: an empty
// scene, registered by name with its builder function.

#include <string_view>

namespace engine {
class Scene;
}

namespace app {

struct BootScene {
  using Builder = void (*)(engine::Scene& scene);

  std::string_view name;
  std::string_view path;
  Builder build = nullptr;

  // The registered boot scene.
  static const BootScene& Registered();
};

}  // namespace app
