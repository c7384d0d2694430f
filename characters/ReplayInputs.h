#pragma once
// An input source that plays a recorded sequence back against the level's
// play time (`levelDuration`): at most one recorded frame per rendered
// frame, through the touch properties, so edges raise the character's
// events. A frame at time 0 without a touch is put in front, so a replay
// first releases any touch the character had. Plays once.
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
  void SyncTransform();

  std::size_t PendingFrames() const { return _data.size(); }

 protected:
  void Wake() override;
  void Update() override;

 private:
  float PlayTime() const;

  engine::Handle<engine::Rigidbody> _rigidbody;
  std::vector<RecordObject::RecordData> _data;
  std::optional<RecordObject::RecordData> _currentData;
  engine::AnimationCurve _xPositionCurve, _yPositionCurve, _zPositionCurve;
  engine::AnimationCurve _xRotationCurve, _yRotationCurve, _zRotationCurve, _wRotationCurve;
  engine::AnimationCurve _xVelocityCurve, _yVelocityCurve, _zVelocityCurve;
};

}  // namespace vesk
