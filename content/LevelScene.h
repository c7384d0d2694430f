#pragma once
// One contest level: the player's and the opponent's platforms with two
// springboards each, the pool's water and the goal target, the diamonds on
// the way to it and, after the first level, a slow-motion volume near its
// end; and the environment scenes around it. In the first level the
// player's boards stand on a high tower: its dives fly high enough for the
// tutorial to name the flip as well as the aim.

namespace engine {
class Scene;
}

namespace content {

class LevelScene {
 public:
  // How high the springboards stand, world units: the player's in the first
  // level, and all others. The high boards launch a dive from above the
  // height the tutorial's flip hint waits for.
  static constexpr float kHighBoardHeight = 18.0f;
  static constexpr float kBoardHeight = 3.0f;

  // `number` from 1: it spreads the springboards and the target a little.
  // Building a level also places the main scene's cameras for its boards.
  static void Build(engine::Scene& scene, int number);
  static void BuildEnvironment(engine::Scene& scene, int number);
};

}  // namespace content
