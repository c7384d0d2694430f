#pragma once
// The main scene's camera rig: the camera manager with the main camera (its
// spring), the "Aim" and "Flip" virtual cameras, and the sun.
//
// The virtual cameras are fixed poses, roots of the scene of their own: the
// rig moves onto them, so a virtual camera under the rig would be carried
// along by the very move that chases it. Each pose frames every level's
// layout (the player's platform on the left of the pool, the goal target in
// the pool's middle), so no pose depends on the level loaded.
//
// Thread: main thread only.

namespace engine {
class Scene;
}

namespace content {

class CameraRig {
 public:
  static void Build(engine::Scene& scene);
};

}  // namespace content
