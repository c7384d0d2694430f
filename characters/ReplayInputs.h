#pragma once
// An input source that plays a recorded sequence back against the level's
// play time (`levelDuration`): at most one recorded frame per rendered
// frame, through the touch properties, so edges raise the character's
// events. A frame at time 0 without a touch is put in front, so a replay
// first releases any touch the character had. Plays once.
//
// A recording spans a whole level. Where the level was started again its
// times start again from 0 (a frame earlier than the one before it): such a
// frame, and those after it, wait for the next level start, since before it
// the play time still counts the earlier start. Recorded frames wait for the
// first level start when the character wakes before it. A character that
// wakes while the level is playing (a respawned diver) joins part-way: it
// skips every frame up to the last one already behind the play time.
//
// Thread: main thread only.

#include <optional>
#include <vector>

#include "characters/AxisBoolean.h"
#include "characters/BaseInputs.h"
#include "characters/RecordObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/Rigidbody.h"

namespace vesk {

class ReplayInputs : public BaseInputs {
 public:
  engine::Handle<RecordObject> recordObject;
  // Take a random sequence of `records` when waking.
  bool pickRandomRecord = false;
  std::vector<engine::Handle<RecordObject>> records;
  bool syncPosition = true;
  bool syncRotation = true;
  bool syncVelocity = true;
  // The position axes SyncTransform writes.
  AxisBoolean syncAxis{true, true, true};
  // syncAxis names the character's own axes (else the world's).
  bool syncRelative = true;

  static void DeclareFields(engine::FieldListBuilder& f);

  // One key per remaining frame in each of the ten pose curves.
  void SetCurves();
  // Puts the recorded pose at the current play time back on the character.
  // The curves are keyed by time alone, so in a recording whose times start
  // again the poses of both stretches mix; the game never calls it.
  void SyncTransform();

  std::size_t PendingFrames() const { return _data.size(); }

 protected:
  void Wake() override;
  void Update() override;

 private:
  float PlayTime() const;
  void OnLevelStart() { ++_levelStarts; }

  engine::Handle<engine::Rigidbody> _rigidbody;
  std::vector<RecordObject::RecordData> _data;
  std::optional<RecordObject::RecordData> _currentData;
  // For each frame of `_data`, the level start it is timed from (0: the
  // first the character sees; -1 for the release put in front).
  std::vector<int> _dataStarts;
  // Level starts seen since waking, counting the one already under way for
  // a character that wakes during play.
  int _levelStarts = 0;
  engine::AnimationCurve _xPositionCurve, _yPositionCurve, _zPositionCurve;
  engine::AnimationCurve _xRotationCurve, _yRotationCurve, _zRotationCurve, _wRotationCurve;
  engine::AnimationCurve _xVelocityCurve, _yVelocityCurve, _zVelocityCurve;
};

}  // namespace vesk
