/*
 * Feeds recorded touches to a character in step with the level's play time. Wake copies the
 * recording, drops what is already past, numbers the rest by level start and builds the pose
 * curves; Update then takes frames off the front as they fall due. `_data` and `_dataStarts` are
 * parallel queues, so an insertion or removal in one must be made in the other.
 */
#include "characters/ReplayInputs.h"

#include <algorithm>

#include "engine/services/Random.h"
#include "game/GameData.h"
#include "variables/VeskEvent.h"
#include "variables/VeskFloat.h"

namespace vesk {

void ReplayInputs::DeclareFields(engine::FieldListBuilder& f) {
  BaseInputs::DeclareFields(f);
  f.Add("recordObject", &ReplayInputs::recordObject);
  f.Add("pickRandomRecord", &ReplayInputs::pickRandomRecord);
  f.Add("records", &ReplayInputs::records);
  f.Add("syncPosition", &ReplayInputs::syncPosition);
  f.Add("syncRotation", &ReplayInputs::syncRotation);
  f.Add("syncVelocity", &ReplayInputs::syncVelocity);
  f.Add("syncAxis", &ReplayInputs::syncAxis);
  f.Add("syncRelative", &ReplayInputs::syncRelative);
}

void ReplayInputs::Wake() {
  if (pickRandomRecord) {
    // With nothing to pick from, `_data` stays empty and Update returns at once.
    if (records.empty()) return;
    recordObject = records[static_cast<std::size_t>(
        engine::Random::Current().Range(0, static_cast<int>(records.size())))];
  }
  const RecordObject* record = recordObject.Get();
  if (record == nullptr) return;
  _rigidbody = GetComponent<engine::Rigidbody>();
  // A copy, because playback erases frames and the recording itself must stay whole.
  _data = record->data;
  GameData* data = gameData();
  _levelStarts = 0;
  if (data != nullptr && data->IsPlaying()) {
    // Joining part-way: what lies behind the play time was meant for an
    // earlier character; played now it would be a burst of stale touches.
    const float now = PlayTime();
    // The search runs backwards, so it finds the last frame behind the play time, and `base()`
    // points just past it. With times 0, 1, 2, 0.5, 3 and a play time of 1.5 it finds 0.5, and
    // only 3 remains. If no frame is behind, nothing is erased.
    const auto behind = std::find_if(_data.rbegin(), _data.rend(),
                                     [now](const RecordObject::RecordData& frame) { return frame.time < now; });
    _data.erase(_data.begin(), behind.base());
    _levelStarts = 1;
  }
  // The number rises wherever time steps back: times 1, 4, 0.5, 2 give 0, 0, 1, 1. Counting
  // follows the erasure, so the first frame kept belongs to start 0.
  _dataStarts.assign(_data.size(), 0);
  for (std::size_t i = 1; i < _data.size(); ++i) {
    _dataStarts[i] = _dataStarts[i - 1] + (_data[i].time < _data[i - 1].time ? 1 : 0);
  }
  if (data != nullptr && data->onLevelStart) data->onLevelStart->BindListener(this, &ReplayInputs::OnLevelStart);
  const engine::Transform& character = GetTransform();
  // Added after the skipping and numbering, so neither affects it. Its start of -1 is below any
  // value of `_levelStarts`, which lets it play even before the first level start.
  _data.insert(_data.begin(), RecordObject::RecordData(0, false, {}, character.Position(), character.Rotation(), {}));
  _dataStarts.insert(_dataStarts.begin(), -1);
  SetCurves();
}

float ReplayInputs::PlayTime() const {
  const GameData* data = gameData();
  return data != nullptr && data->levelDuration ? data->levelDuration->value() : 0.0f;
}

void ReplayInputs::Update() {
  if (!recordObject || _data.empty()) return;
  _currentData = _data.front();
  // With `_levelStarts` at 2, a frame of start 2 waits, one of start 1 is compared with the play
  // time, and one of start 0 plays at once.
  const int start = _dataStarts.front();
  // Its level start has not come yet; or it is timed from the start under way
  // and not due yet. Frames of an earlier start left over are late: play them.
  if (start >= _levelStarts) return;
  if (start == _levelStarts - 1 && PlayTime() < _currentData->time) return;
  touchDown(_currentData->touchDown);
  touchDeltaPosition(_currentData->touchDeltaPosition);
  _data.erase(_data.begin());
  _dataStarts.erase(_dataStarts.begin());
}

void ReplayInputs::SetCurves() {
  for (const RecordObject::RecordData& frame : _data) {
    _xPositionCurve.AddKey(frame.time, frame.position.x);
    _yPositionCurve.AddKey(frame.time, frame.position.y);
    _zPositionCurve.AddKey(frame.time, frame.position.z);
    _xRotationCurve.AddKey(frame.time, frame.rotation.x);
    _yRotationCurve.AddKey(frame.time, frame.rotation.y);
    _zRotationCurve.AddKey(frame.time, frame.rotation.z);
    _wRotationCurve.AddKey(frame.time, frame.rotation.w);
    _xVelocityCurve.AddKey(frame.time, frame.velocity.x);
    _yVelocityCurve.AddKey(frame.time, frame.velocity.y);
    _zVelocityCurve.AddKey(frame.time, frame.velocity.z);
  }
}

void ReplayInputs::SyncTransform() {
  const float t = PlayTime();
  engine::Vector3 p{_xPositionCurve.Evaluate(t), _yPositionCurve.Evaluate(t), _zPositionCurve.Evaluate(t)};
  const engine::Quaternion q{_xRotationCurve.Evaluate(t), _yRotationCurve.Evaluate(t), _zRotationCurve.Evaluate(t),
                             _wRotationCurve.Evaluate(t)};
  const engine::Vector3 v{_xVelocityCurve.Evaluate(t), _yVelocityCurve.Evaluate(t), _zVelocityCurve.Evaluate(t)};
  engine::Transform& character = GetTransform();
  engine::Rigidbody* body = _rigidbody.Get();
  // In relative mode the recorded point is taken into the character's own space, where a zeroed
  // axis means no move along it. Otherwise a disabled axis keeps its present world value: from (1,
  // 2, 0) towards (3, 5, 7) with only x enabled gives (3, 2, 0).
  if (syncRelative) {
    engine::Vector3 local = character.InverseTransformPoint(p);
    if (!syncAxis.x) local.x = 0;
    if (!syncAxis.y) local.y = 0;
    if (!syncAxis.z) local.z = 0;
    p = character.TransformPoint(local);
  } else {
    const engine::Vector3 current = body != nullptr ? body->Position() : character.Position();
    if (!syncAxis.x) p.x = current.x;
    if (!syncAxis.y) p.y = current.y;
    if (!syncAxis.z) p.z = current.z;
  }
  if (body != nullptr) {
    if (syncPosition) body->SetPosition(p);
    if (syncRotation) body->SetRotation(q);
    if (syncVelocity) body->SetVelocity(v);
  } else {
    if (syncPosition) character.SetPosition(p);
    if (syncRotation) character.SetRotation(q);
  }
}

}  // namespace vesk
