#pragma once
// The player's scripted input source for headless play and tests: each
// frame it looks at the player's diver and, while the diver aims, presses
// when the swinging pointer faces the pool's goal target, holds while the
// marker runs out, and releases once the marker is as far out as the goal
// (every seventh dive too late, so it misses now and then).
// Where the first level's tutorial is still to name the press or the
// release, it waits for that hint instead and acts a tenth of a second after
// it shows; when the tutorial names the flip during a dive, the player
// presses as late after the hint and holds until the diver is in the water.
// The presses go to a touch sink: by default the engine's input driver
// (touch 0, as a finger's would), or any other sink, such as one that pushes
// window mouse events, so the same player can play through a real window.
//
// Thread: main thread only. The engine context (and a given sink) must
// outlive the player.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {
class Engine;
}  // namespace engine

namespace vesk {
class DivingPlatform;
class GoalTarget;
}  // namespace vesk

namespace content {

class ScriptedPlayer {
 public:
  // Where the player's one finger goes. Points are screen pixels, origin
  // bottom left, y up (the engine's touch positions). Each call stands for
  // one input event, delivered by the next frame.
  class TouchSink {
   public:
    virtual ~TouchSink() = default;
    virtual void Press(const engine::Vector2& point) = 0;
    // The finger held at `point` for one more frame.
    virtual void Move(const engine::Vector2& point) = 0;
    virtual void Release(const engine::Vector2& point) = 0;
  };

  // Presses through the engine's input driver as touch 0.
  explicit ScriptedPlayer(engine::Engine& engine);
  // Presses through `sink`; a null sink makes a player that does nothing.
  explicit ScriptedPlayer(std::unique_ptr<TouchSink> sink);
  ~ScriptedPlayer();
  ScriptedPlayer(const ScriptedPlayer&) = delete;
  ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

  // Queues this frame's touch; call once after each frame.
  void Play();

 private:
  std::unique_ptr<TouchSink> _sink;
  // The diver aimed last: one press per diver.
  std::uint64_t _aimedDiver = 0;
  // Dives aimed so far.
  int _dives = 0;
  bool _touching = false;
  // Frames the tutorial's hint for the action at hand (the aim's or the
  // flip's) has been showing.
  int _hintFrames = 0;
  // This frame's platforms and goals, read from the engine's registries
  // into buffers kept across frames: no scan and no allocation per frame.
  std::vector<vesk::DivingPlatform*> _platforms;
  std::vector<vesk::GoalTarget*> _goals;
};

}  // namespace content
