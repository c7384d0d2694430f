#pragma once
// A capsule collider along a local axis (`direction` 0 = x, 1 = y, 2 = z):
// `height` is the whole length, caps included (never less than two radii),
// `radius` that of the caps. Each write rebuilds the shape before the next
// step, so the height may change every step.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
 public:
  const Vector3& Center() const { return _center; }
  void SetCenter(const Vector3& center);
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  float Height() const { return _height; }
  void SetHeight(float height);
  // Outside 0..2: the warning "Capsule direction must be 0, 1 or 2" and no change.
  int Direction() const { return _direction; }
  void SetDirection(int direction);

  Bounds GetBounds() const override;
  Vector3 ClosestPoint(const Vector3& position) const override;

  static void DeclareFields(FieldListBuilder& f);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
  Vector3 LocalCenter() const override { return _center; }
  float Volume(const Vector3& scale) const override;

 private:
  // World radius and the world end points of the inner segment.
  void WorldSegment(Vector3& a, Vector3& b, float& radius) const;
  void ScaledSize(const Vector3& scale, float& radius, float& height) const;

  Vector3 _center;
  float _radius = 0.5f;
  float _height = 2.0f;
  int _direction = 1;
};

}  // namespace engine
