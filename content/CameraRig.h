#pragma once
// The main scene's camera rig: the camera manager with the main camera (its
// spring), the "Aim" and "Flip" virtual cameras, and the sun.
//
// The virtual cameras are fixed poses, roots of the scene of their own: the
// rig moves onto them, so a virtual camera under the rig would be carried
// along by the very move that chases it. Each pose frames every level's
// layout (the player's platform on the left of the pool, the goal target in
// the pool's middle) for the height of the level's boards: a level sets it
// as it is built (the levels load one at a time).
//
// Thread: main thread only.

namespace engine {
class Scene;
}

namespace content {

class CameraRig {
 public:
  // Poses for boards of the usual height.
  static void Build(engine::Scene& scene);
  // Places the "Aim" and "Flip" virtual cameras of the loaded rig (none
  // loaded: nothing) for the player's boards standing `boardHeight` high.
  static void FrameBoards(float boardHeight);
};

}  // namespace content
