#pragma once
// The main scene: game manager, level manager, the master canvas with the
// Main, Matchmaking, Game, Loading, EndComplete and EndFail screens, and the
// camera rig. The Play control of the Main screen raises startMatchmaking.

namespace engine {
class Scene;
}

namespace content {

class MainScene {
 public:
  static void Build(engine::Scene& scene);
};

}  // namespace content
