#pragma once
// One contest level: the player's and the opponent's platforms with two
// springboards each, the pool's water and the goal target, the diamonds on
// the way to it and, after the first level, a slow-motion volume near its
// end; and the environment scenes around it.

namespace engine {
class Scene;
}

namespace content {

class LevelScene {
 public:
  // `number` from 1: it spreads the springboards and the target a little.
  static void Build(engine::Scene& scene, int number);
  static void BuildEnvironment(engine::Scene& scene, int number);
};

}  // namespace content
