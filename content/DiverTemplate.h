#pragma once
// The diver templates the level's platforms copy: objects under an inactive
// holder of the level scene (so their components never wake), owned by that
// scene, carrying the controller, its input source, the dive phases, a
// capsule body and the shapes it is drawn with. The player's diver aims on
// the finger's touches or on a replayed recording (PlayerInputSource); the
// opponent's picks its aim itself.
//
// Thread: main thread only.

#include <string>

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
};

}  // namespace content
