#pragma once
// The main scene: game manager, level manager, the camera rig with the "Aim"
// and "Flip" virtual cameras, the master canvas (MasterCanvas), the debug
// menu (DebugMenuRig) and the analytics recorder (AnalyticsRig).

namespace engine {
class Scene;
}

namespace content {

class MainScene {
 public:
  static void Build(engine::Scene& scene);
};

}  // namespace content
