#pragma once
// The player's scripted input source for headless play and tests: each
// frame it looks at the player's diver and, while the diver aims, presses
// when the swinging pointer faces the pool's goal target, holds while the
// marker runs out, and releases once the marker is as far out as the goal.
// Touches go through the engine's input driver, as a finger's would.
//
// Thread: main thread only. The engine context must outlive the player.

#include <cstdint>
#include <memory>

namespace engine {
class Engine;
class InputDriver;
}  // namespace engine

namespace content {

class ScriptedPlayer {
 public:
  explicit ScriptedPlayer(engine::Engine& engine);
  ~ScriptedPlayer();
  ScriptedPlayer(const ScriptedPlayer&) = delete;
  ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

  // Queues this frame's touch; call once after each frame.
  void Play();

 private:
  std::unique_ptr<engine::InputDriver> _input;
  // The diver aimed last: one press per diver.
  std::uint64_t _aimedDiver = 0;
  bool _touching = false;
};

}  // namespace content
