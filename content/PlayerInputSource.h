#pragma once
// Which input source the player's diver template carries: the player's own
// touches (PlayerInputs, the default) or a recorded sequence played back
// (ReplayInputs). The choice belongs to one engine context and is read when
// a level scene builds its templates, so it must be made before the level
// loads; every diver copied from the template then carries the same source.
//
// A replayed recording is timed by the level's play time and spans the whole
// level: each respawned diver plays only the part of it that lies ahead
// (ReplayInputs drops what is already past when it wakes mid-level). Only
// touches are replayed; the recorded poses are not synced onto the diver,
// since between one diver's death and the next one's spawn the pose curves
// would drag a body across the pool.
//
// Thread: main thread only.

#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace vesk {
class BaseInputs;
class RecordObject;
}  // namespace vesk

namespace content {

class PlayerInputSource {
 public:
  // From now on the player's templates replay `record` (an asset of the
  // current context, which keeps it); none returns to the player's touches.
  static void Replay(const engine::Handle<vesk::RecordObject>& record);
  // Adds the chosen source to a player's diver template (before its
  // controller, which takes the first input source it finds).
  static vesk::BaseInputs& AddTo(engine::GameObject& diver);
};

}  // namespace content
