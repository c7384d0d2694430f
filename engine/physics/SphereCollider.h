#pragma once
// A sphere collider: `radius` (local units, scaled by the largest axis of
// the lossy scale) around `center`.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  const Vector3& Center() const { return _center; }
  void SetCenter(const Vector3& center);
  float Radius() const { return _radius; }
  void SetRadius(float radius);

  Bounds GetBounds() const override;
  Vector3 ClosestPoint(const Vector3& position) const override;

  static void DeclareFields(FieldListBuilder& f);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
  Vector3 LocalCenter() const override { return _center; }
  float Volume(const Vector3& scale) const override;

 private:
  float WorldRadius() const;

  Vector3 _center;
  float _radius = 0.5f;
};

}  // namespace engine
