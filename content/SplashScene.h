#pragma once
// The boot scene: a canvas with the loader's bar over its background.

namespace engine {
class Scene;
}

namespace content {

class SplashScene {
 public:
  static void Build(engine::Scene& scene);
};

}  // namespace content
