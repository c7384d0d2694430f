#pragma once
// The tutorial hints over the level: a UIInstructions overlay in the lower
// middle of the master canvas, above its screens, with one entry per hint
// the first level's tutorial names, each with its hand (a fingertip marker:
// pressed for the hints that ask for a hold, lifted for the release) and its
// text on the overlay's label. The overlay is hidden until the tutorial
// names a hint; the level's end clears the hint shown.
//
// Units: canvas units of the master canvas.
//
// Thread: main thread only.

namespace engine {
class Transform;
}

namespace vesk {
class UIInstructions;
}

namespace content {

class InstructionsOverlay {
 public:
  static constexpr const char* kName = "Instructions";
  static constexpr const char* kLabelName = "Instructions Text";
  // The hints' texts, by id (HoldToAim, ReleaseToJump, HoldToFlip).
  static constexpr const char* kHoldToAim = "HOLD TO AIM";
  static constexpr const char* kReleaseToJump = "RELEASE TO JUMP";
  static constexpr const char* kHoldToFlip = "HOLD TO FLIP";

  static vesk::UIInstructions& Build(engine::Transform& canvas);
};

}  // namespace content
