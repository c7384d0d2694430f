#pragma once
// The diver templates the level's platforms copy: objects under an inactive
// holder of the level scene (so their components never wake), owned by that
// scene, carrying the controller, its input source, the dive phases, a
// capsule body and the shapes it is drawn with. The player's diver aims on
// the finger's touches or on a replayed recording (PlayerInputSource); the
// opponent's waits for the player's next diver, then picks its aim itself.
// Both lean towards the pool as their marker runs out, and launch at the
// angle that lean gives.
//
// Thread: main thread only.

#include <string>

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace content {

class DiverTemplate {
 public:
  // The inactive holder the templates go under, as a root of `scene`.
  static engine::Transform& Holder(engine::Scene& scene);
  // One template under `holder`.
  static engine::GameObject* Build(engine::Transform& holder, const std::string& name, bool player);

  // How a template's diver leaves a board at `board` (the springboard's
  // position) when its marker is released over `goal`: the tilt the marker's
  // progress gives it, degrees; the spot its feet leave from, tilted about
  // the pivot under them; the marker's point it flies to; and the launch
  // angle the tilt gives, degrees.
  struct Launch {
    float tilt = 0;
    engine::Vector3 from;
    engine::Vector3 to;
    float angle = 0;
  };
  static Launch AimedAt(const engine::Vector3& board, const engine::Vector3& goal);
};

}  // namespace content
