#pragma once
// The main scene: game manager, level manager, the camera rig with the "Aim"
// and "Flip" virtual cameras, and the master canvas (MasterCanvas).

namespace engine {
class Scene;
}

namespace content {

class MainScene {
 public:
  static void Build(engine::Scene& scene);
};

}  // namespace content
