#pragma once
// Records what the player's diver is given, as a sequence ReplayInputs can
// play back: after each frame of a level in play, Sample() reads the
// diver's input source and adds a frame when its touch or its movement
// changed, stamped with the level's play time (`levelDuration`) as the
// replay reads it, with the diver's pose and velocity. Frames where nothing
// changed are left out: the replay holds each value until the next frame.
//
// The recording covers one level from its load (Restart()) to its end; where
// the level is started again the play time, and so the frames' times, start
// again from 0, as the replay of the same level will see them.
//
// Thread: main thread only; the recording is owned by the caller.

#include <string>
#include <vector>

#include "characters/RecordObject.h"
#include "engine/math/Vector2.h"

namespace vesk {
class CharacterController;
}

namespace app {

class InputsRecording {
 public:
  // Drops what was recorded: a new level, `levelName`, was loaded.
  void Restart(std::string levelName);
  // One frame of play, `playTime` seconds into the level; `diver` is the
  // player's current diver, or null between divers.
  void Sample(const vesk::CharacterController* diver, float playTime);

  const std::string& LevelName() const { return _levelName; }
  const std::vector<vesk::RecordObject::RecordData>& Frames() const { return _frames; }

 private:
  std::string _levelName;
  std::vector<vesk::RecordObject::RecordData> _frames;
  // What the replay's source holds after the last recorded frame; a replay
  // starts released and still.
  bool _touchDown = false;
  engine::Vector2 _touchDeltaPosition;
};

}  // namespace app
