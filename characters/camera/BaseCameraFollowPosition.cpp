/*
 * Eases this object toward the target in a chain of steps: Update acquires a target,
 * FollowPosition checks whether it may act, GetFollowPosition builds the goal, the clamp may limit
 * it, and smooth-damp covers part of the way. _velocity carries the smoothing state between
 * frames. Derived classes change what is followed by overriding the target queries.
 */
#include "characters/camera/BaseCameraFollowPosition.h"

#include <cmath>

#include "characters/camera/BaseCameraClampPosition.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "framework/VeskExtensions.h"

namespace vesk {

void BaseCameraFollowPosition::DeclareFields(engine::FieldListBuilder& f) {
  BaseCameraComponent::DeclareFields(f);
  f.Add("onlyForward", &BaseCameraFollowPosition::onlyForward);
  f.Add("followAxis", &BaseCameraFollowPosition::followAxis);
  f.Add("offset", &BaseCameraFollowPosition::offset);
  f.Add("offsetRelative", &BaseCameraFollowPosition::offsetRelative);
  f.Add("separateAxis", &BaseCameraFollowPosition::separateAxis);
  f.Add("smoothTime", &BaseCameraFollowPosition::smoothTime);
  f.Add("smoothTimes", &BaseCameraFollowPosition::smoothTimes);
}

void BaseCameraFollowPosition::Wake() {
  // Kept before the base wake, whose set-up of a scene target resets.
  _clampPosition = GetComponent<BaseCameraClampPosition>();
  _initialPosition = GetTransform().Position();
  BaseCameraComponent::Wake();
}

void BaseCameraFollowPosition::Update() {
  BaseCameraComponent::Update();
  FollowPosition();
}

engine::Vector3 BaseCameraFollowPosition::GetFollowPosition() {
  // Starting from the object's own position makes an unfollowed axis its own goal, so smoothing
  // has no distance to cover there.
  engine::Vector3 position = GetTransform().Position();
  const engine::Vector3 shift = offsetRelative ? GetTargetRotation() * offset : offset;
  const engine::Vector3 targetPosition = GetTargetPosition();
  if (followAxis.x) position.x = targetPosition.x + shift.x;
  if (followAxis.y) position.y = targetPosition.y + shift.y;
  if (followAxis.z) position.z = targetPosition.z + shift.z;
  _previousPosition = targetPosition;
  return position;
}

engine::Vector3 BaseCameraFollowPosition::GetClampedPosition(const engine::Vector3& position) {
  BaseCameraClampPosition* clamp = _clampPosition.Get();
  return clamp != nullptr ? clamp->GetClampedPosition(position) : position;
}

bool BaseCameraFollowPosition::IsTargetMovingForward() {
  if (!target) return true;
  // Measured from the last followed point, not the last frame. Facing +z and followed at z 10, a
  // target that backs to 8 and returns to 9 gives -1 and stays held; at 11 it gives 1 and
  // following resumes.
  const engine::Vector3 displacement = GetTargetPosition() - _previousPosition;
  const engine::Vector3 local = engine::Quaternion::Inverse(GetTargetRotation()) * displacement;
  return local.z > 0;
}

void BaseCameraFollowPosition::FollowPosition() {
  if (!CanExecute()) return;
  // Has to come before GetFollowPosition, which overwrites the point this test compares with.
  if (onlyForward && !IsTargetMovingForward()) return;
  const engine::Vector3 goal = GetClampedPosition(GetFollowPosition());
  // The velocity feeds into the next step, so a NaN left in it would spoil the positions that
  // follow.
  _velocity = VeskExtensions::ZeroNaN(_velocity);
  const float dt = static_cast<float>(engine::Time::Current().DeltaTime());
  engine::Transform& transform = GetTransform();
  const engine::Vector3 current = transform.Position();
  if (!separateAxis) {
    transform.SetPosition(engine::Vector3::SmoothDamp(current, goal, _velocity, smoothTime, engine::Mathf::Infinity, dt));
    return;
  }
  // Smoothing runs on world axes. After a quarter turn about y, times of (0.1, 0.2, 0.5) serve as
  // (0.5, 0.2, 0.1); the absolute value below removes the negative sign such a turn produces.
  const engine::Vector3 turned = GetTargetRotation() * smoothTimes;
  const engine::Vector3 times{std::fabs(turned.x), std::fabs(turned.y), std::fabs(turned.z)};
  constexpr float kNoLimit = engine::Mathf::Infinity;
  transform.SetPosition({engine::Mathf::SmoothDamp(current.x, goal.x, _velocity.x, times.x, kNoLimit, dt),
                         engine::Mathf::SmoothDamp(current.y, goal.y, _velocity.y, times.y, kNoLimit, dt),
                         engine::Mathf::SmoothDamp(current.z, goal.z, _velocity.z, times.z, kNoLimit, dt)});
}

void BaseCameraFollowPosition::ResetComponent() {
  if (target) {
    // Moves at once, without smoothing, and restarts the forward test from the target's present
    // position.
    GetTransform().SetPosition(GetFollowPosition());
  } else {
    GetTransform().SetPosition(_initialPosition);
  }
}

}  // namespace vesk
