/*
 * Derives a capsule's Bullet shape, volume, bounds and nearest point from one local radius, height
 * and axis. ScaledSize settles the world radius and height for all of them, so they agree under
 * uneven scale. WorldSegment builds on it to give the inner segment between the cap centres, from
 * which the two world queries work.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

void CapsuleCollider::DeclareFields(FieldListBuilder& f) {
  Collider::DeclareFields(f);
  f.Add("center", &CapsuleCollider::_center);
  f.Add("radius", &CapsuleCollider::_radius);
  f.Add("height", &CapsuleCollider::_height);
  f.Add("direction", &CapsuleCollider::_direction);
}

void CapsuleCollider::SetCenter(const Vector3& center) {
  _center = center;
  MarkChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  _radius = std::fabs(radius);
  MarkChanged();
}

// Writing the stored height again returns early and causes no rebuild.
void CapsuleCollider::SetHeight(float height) {
  if (height == _height) return;
  _height = std::fabs(height);
  MarkChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  if (direction < 0 || direction > 2) {
    Log::Warning("Capsule direction must be 0, 1 or 2", this);
    return;
  }
  _direction = direction;
  MarkChanged();
}

// The larger of the two cross-axis scales sets the radius, keeping the section round. With radius
// 0.5, height 2, direction 1 and scale (2, 1, 1), the radius is 1 and the height max(2, 2) = 2, a
// plain sphere.
void CapsuleCollider::ScaledSize(const Vector3& scale, float& radius, float& height) const {
  // DeclareFields binds `_direction` itself, bypassing the check in SetDirection, so the index is
  // clamped at each use.
  const int d = std::clamp(_direction, 0, 2);
  const float along = scale[d];
  const float across = std::max(scale[(d + 1) % 3], scale[(d + 2) % 3]);
  radius = _radius * across;
  height = std::max(_height * along, 2.0f * radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale) {
  float radius = 0.0f;
  float height = 0.0f;
  ScaledSize(scale, radius, height);
  // Bullet's capsules take the distance between the cap centres, not the whole length: height 2
  // with radius 0.5 gives 1. ScaledSize keeps this from going negative.
  const float inner = height - 2.0f * radius;
  switch (std::clamp(_direction, 0, 2)) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(radius, inner);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(radius, inner);
    default:
      return std::make_unique<btCapsuleShape>(radius, inner);
  }
}

float CapsuleCollider::Volume(const Vector3& scale) const {
  float radius = 0.0f;
  float height = 0.0f;
  ScaledSize(scale, radius, height);
  // A cylinder plus the two caps as one sphere, 4.18879 being 4/3 of pi. Radius 0.5 and height 2
  // give about 0.785 + 0.524 = 1.309.
  return 3.14159265f * radius * radius * (height - 2.0f * radius) + 4.18879f * radius * radius * radius;
}

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b, float& radius) const {
  float height = 0.0f;
  ScaledSize(AbsoluteScale(), radius, height);
  Vector3 axis;
  axis[std::clamp(_direction, 0, 2)] = 1.0f;
  const Vector3 half = GetTransform().Rotation() * axis * (0.5f * height - radius);
  const Vector3 center = WorldCenter();
  a = center - half;
  b = center + half;
}

Bounds CapsuleCollider::GetBounds() const {
  Vector3 a;
  Vector3 b;
  float radius = 0.0f;
  WorldSegment(a, b, radius);
  Bounds bounds;
  // The box around both end points, grown by the radius, bounds the capsule exactly at any
  // rotation.
  bounds.SetMinMax(Vector3::Min(a, b) - Vector3(radius, radius, radius),
                   Vector3::Max(a, b) + Vector3(radius, radius, radius));
  return bounds;
}

Vector3 CapsuleCollider::ClosestPoint(const Vector3& position) const {
  Vector3 a;
  Vector3 b;
  float radius = 0.0f;
  WorldSegment(a, b, radius);
  const Vector3 ab = b - a;
  const float length = ab.sqrMagnitude();
  // Projects onto the segment and clamps to its ends. A capsule shrunk to a sphere has zero
  // length, so t = 0 avoids dividing by it.
  const float t = length > 0.0f ? std::clamp(Vector3::Dot(position - a, ab) / length, 0.0f, 1.0f) : 0.0f;
  const Vector3 nearest = a + ab * t;
  const Vector3 offset = position - nearest;
  if (offset.sqrMagnitude() <= radius * radius) return position;
  return nearest + offset.normalized() * radius;
}

}  // namespace engine
