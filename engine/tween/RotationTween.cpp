/*
 * Computes a rotation from a start and either an end quaternion or an Euler delta, depending on
 * the mode, and hands it to the setter. The start comes from ApplyFrom, or else from the getter in
 * Startup. Render then turns the timeline position into an eased fraction, At maps that to a
 * rotation, and Write delivers it.
 */
#include "engine/tween/RotationTween.h"

#include <utility>

namespace engine {

RotationTween::RotationTween(TweenManager& manager, Getter getter, Setter setter, const Vector3& endEuler,
                             float duration, RotateKind mode)
    : TweenBase(manager), _getter(std::move(getter)), _setter(std::move(setter)), _endEuler(endEuler), _mode(mode) {
  _duration = duration > 0.0f ? duration : 0.0f;
}

bool RotationTween::ApplyFrom(bool relative) {
  if (_flags.started || _fromSet) return true;
  const Quaternion current = _getter ? _getter() : Quaternion::identity;
  const Vector3 currentEuler = current.eulerAngles();
  switch (_mode) {
    case RotateKind::Fast:
    case RotateKind::FastBeyond360: {
      // Here _endEuler describes the beginning of the motion. With a current yaw of 90 and an
      // _endEuler yaw of 30, the start is 30 and the delta 60; when relative, the start is 120 and
      // the delta -30.
      _startEuler = relative ? currentEuler + _endEuler : _endEuler;
      _startRotation = Quaternion::Euler(_startEuler);
      _endRotation = current;
      _deltaEuler = currentEuler - _startEuler;
      break;
    }
    case RotateKind::WorldAxisAdd:
      _startRotation = Quaternion::Euler(-_endEuler) * current;
      _deltaEuler = _endEuler;
      break;
    case RotateKind::LocalAxisAdd:
      _startRotation = current * Quaternion::Euler(-_endEuler);
      _deltaEuler = _endEuler;
      break;
  }
  // Keeps Startup from overwriting these values with a fresh reading, and makes a second call do
  // nothing.
  _fromSet = true;
  Write(_startRotation);
  return true;
}

void RotationTween::Startup() {
  if (!_fromSet) {
    _startRotation = _getter ? _getter() : Quaternion::identity;
    _startEuler = _startRotation.eulerAngles();
    switch (_mode) {
      case RotateKind::Fast:
        _endRotation = Quaternion::Euler(_relative ? _startEuler + _endEuler : _endEuler);
        break;
      case RotateKind::FastBeyond360:
        _deltaEuler = _relative ? _endEuler : _endEuler - _startEuler;
        break;
      case RotateKind::WorldAxisAdd:
      case RotateKind::LocalAxisAdd:
        _deltaEuler = _endEuler;  // always added to the start rotation
        break;
    }
  }
  // Until this point _duration holds degrees per second. It is replaced by seconds, so this must
  // run once and after the rotations above are known: 180 degrees at 90 per second take 2 seconds.
  if (_speedBased) {
    const float speed = _duration;
    const float degrees =
        _mode == RotateKind::Fast ? Quaternion::Angle(_startRotation, _endRotation) : _deltaEuler.magnitude();
    _duration = speed > 0.0f ? degrees / speed : 0.0f;
  }
}

Quaternion RotationTween::At(float fraction) const {
  switch (_mode) {
    case RotateKind::Fast:
      return Quaternion::SlerpUnclamped(_startRotation, _endRotation, fraction);
    case RotateKind::FastBeyond360:
      return Quaternion::Euler(_startEuler + _deltaEuler * fraction);
    case RotateKind::WorldAxisAdd:
      return Quaternion::Euler(_deltaEuler * fraction) * _startRotation;
    case RotateKind::LocalAxisAdd:
      return _startRotation * Quaternion::Euler(_deltaEuler * fraction);
  }
  return _startRotation;
}

void RotationTween::Render(int, float, int toLoop, float toPos, bool, bool) {
  float fraction;
  if (_duration > 0.0f) {
    fraction = TimelineAt(toLoop, toPos) / _duration;
  } else {
    // No duration to divide by, so the tween shows its start until complete and then its end. An
    // odd Yoyo loop runs backwards and therefore finishes on the start.
    fraction = _flags.isComplete ? 1.0f : 0.0f;
    if (_flags.isComplete && _loopKind == LoopKind::Yoyo && (toLoop & 1) != 0) fraction = 0.0f;
  }
  float eased = EvaluateEase(fraction);
  // Incremental loops keep turning; the shortest-way mode has no turn to repeat
  // beyond its end and replays like Restart.
  if (_loopKind == LoopKind::Incremental && _mode != RotateKind::Fast) eased += static_cast<float>(toLoop);
  // The fraction may pass 1: an eased 0.5 in loop 2 becomes 2.5, so a 90 degree delta has turned
  // 225 degrees.
  Write(At(eased));
}

void RotationTween::Write(const Quaternion& q) {
  if (!_setter || !TargetAlive()) return;
  _setter(q);
}

}  // namespace engine
