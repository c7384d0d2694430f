#pragma once
// The main scene's part of the game's feedback effects: one object carrying
// the seven effect managers (field of view, screen shake, slow motion,
// haptics, particles, floating texts, post-processing), the particle
// templates the shipped effect records play, the wiring of those records to
// the templates (designer files cannot name scene objects, so the records
// load without templates), and the main camera's post-processing volume
// whose effects the records pulse and the window draws.
//
// Build expects the camera rig and the master canvas built already: it gives
// the screen shake a mount of its own directly above the main camera, at
// rest at its local origin, so that the camera manager's pose tracking never
// undoes a shake; the camera's world pose, and what the camera manager's
// moves do to it, stay as they were.
//
// Thread: main thread only.

namespace engine {
class Scene;
}

namespace content {

class FeedbackRig {
 public:
  // Names of the objects Build makes.
  static constexpr const char* kManagersName = "Feedback Managers";
  static constexpr const char* kTemplatesName = "Feedback Templates";
  static constexpr const char* kShakeMountName = "Camera Shake";
  static constexpr const char* kSpringName = "Camera Spring";
  static constexpr const char* kProfileName = "Main Camera Post";

  static void Build(engine::Scene& scene);
};

}  // namespace content
