#pragma once
// The main scene's master canvas: the Main, Matchmaking, Game, Loading,
// EndComplete and EndFail screens. The Play control of the Main screen
// raises startMatchmaking; Continue and Retry go back to the main menu.

namespace engine {
class Scene;
}

namespace content {

class MasterCanvas {
 public:
  static void Build(engine::Scene& scene);
};

}  // namespace content
