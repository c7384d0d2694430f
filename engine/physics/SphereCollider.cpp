/*
 * Gives a sphere's Bullet shape, volume, world bounds and closest point from a local centre and
 * radius. They all multiply the radius by the largest scale component, since a Bullet sphere
 * cannot be stretched, and so agree on its size. The setters store the value first and then call
 * MarkChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void SphereCollider::DeclareFields(FieldListBuilder& f) {
  Collider::DeclareFields(f);
  f.Add("center", &SphereCollider::_center);
  f.Add("radius", &SphereCollider::_radius);
}

void SphereCollider::SetCenter(const Vector3& center) {
  _center = center;
  MarkChanged();
}

void SphereCollider::SetRadius(float radius) {
  _radius = std::fabs(radius);
  MarkChanged();
}

float SphereCollider::WorldRadius() const {
  const Vector3 s = AbsoluteScale();
  return _radius * std::max({s.x, s.y, s.z});
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) {
  return std::make_unique<btSphereShape>(_radius * std::max({scale.x, scale.y, scale.z}));
}

float SphereCollider::Volume(const Vector3& scale) const {
  // Radius 0.5 under scale (1, 2, 1) gives r = 1 and a volume of about 4.19, the factor being 4/3
  // pi.
  const float r = _radius * std::max({scale.x, scale.y, scale.z});
  return 4.18879f * r * r * r;
}

Bounds SphereCollider::GetBounds() const {
  const float r = WorldRadius();
  return Bounds(WorldCenter(), Vector3(r, r, r) * 2.0f);
}

Vector3 SphereCollider::ClosestPoint(const Vector3& position) const {
  const Vector3 center = WorldCenter();
  const Vector3 offset = position - center;
  const float r = WorldRadius();
  // Points inside come back unchanged, which also keeps a zero offset away from normalized().
  if (offset.sqrMagnitude() <= r * r) return position;
  return center + offset.normalized() * r;
}

}  // namespace engine
