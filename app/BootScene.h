#pragma once
// The scene the app boots: the game's boot scene "Splash", by name, path and
// builder function.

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
