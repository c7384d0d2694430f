/*
 * Turns a local centre and size into a Bullet box, a volume, world bounds and nearest-point
 * answers. The size is multiplied by the scale afresh in each calculation, so no scaled value is
 * kept here. The setters store and call MarkChanged; the Bullet shape is made in BuildShape.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"

namespace engine {

void BoxCollider::DeclareFields(FieldListBuilder& f) {
  Collider::DeclareFields(f);
  f.Add("center", &BoxCollider::_center);
  f.Add("size", &BoxCollider::_size);
}

void BoxCollider::SetCenter(const Vector3& center) {
  _center = center;
  MarkChanged();
}

// Absolute values keep the half extents non-negative, as std::clamp in ClosestPoint needs its low
// bound not above its high one.
void BoxCollider::SetSize(const Vector3& size) {
  _size = Vector3(std::fabs(size.x), std::fabs(size.y), std::fabs(size.z));
  MarkChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) {
  const Vector3 half = Vector3::Scale(_size, scale) * 0.5f;
  auto shape = std::make_unique<btBoxShape>(ToBullet(half));
  // Keep the margin inside small boxes.
  const float smallest = std::min({half.x, half.y, half.z});
  // A smallest half extent of 0.5 takes the full 0.04; one of 0.02 takes 0.01.
  shape->setMargin(std::min(0.04f, std::max(0.001f, smallest * 0.5f)));
  // Bullet adds the margin around these inner dimensions, so it is subtracted to keep the outer
  // size at `half`. This has to follow setMargin.
  shape->setImplicitShapeDimensions(ToBullet(half) - btVector3(1, 1, 1) * shape->getMargin());
  return shape;
}

float BoxCollider::Volume(const Vector3& scale) const {
  const Vector3 s = Vector3::Scale(_size, scale);
  return s.x * s.y * s.z;
}

Bounds BoxCollider::GetBounds() const {
  const Transform& t = GetTransform();
  const Vector3 half = Vector3::Scale(_size, AbsoluteScale()) * 0.5f;
  const Quaternion q = t.Rotation();
  // The absolute parts of the three rotated half axes add up to the world extents: half extents of
  // 1 turned 45 degrees about y reach 0.707 + 0.707 = 1.414 along x.
  const Vector3 ax = q * Vector3(half.x, 0, 0);
  const Vector3 ay = q * Vector3(0, half.y, 0);
  const Vector3 az = q * Vector3(0, 0, half.z);
  const Vector3 extents(std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
                        std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                        std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z));
  return Bounds(WorldCenter(), extents * 2.0f);
}

Vector3 BoxCollider::ClosestPoint(const Vector3& position) const {
  const Quaternion q = GetTransform().Rotation();
  const Vector3 half = Vector3::Scale(_size, AbsoluteScale()) * 0.5f;
  const Vector3 center = WorldCenter();
  // Undoing the rotation aligns the box with the axes, so each component clamps on its own. An
  // inside position passes unclamped and returns the same up to rounding.
  Vector3 local = Quaternion::Inverse(q) * (position - center);
  local = Vector3(std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
                  std::clamp(local.z, -half.z, half.z));
  return center + q * local;
}

}  // namespace engine
