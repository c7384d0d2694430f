/*
 * Describes a box to the Collider base, which places it through LocalCenter while BuildShape and
 * Volume deal with its scaled size alone. Writes go through the setters so that the change is
 * marked for a rebuild.
 */
#pragma once
// A box collider: `size` (local units) around `center` (local offset).

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  const Vector3& Center() const { return _center; }
  void SetCenter(const Vector3& center);
  const Vector3& Size() const { return _size; }
  void SetSize(const Vector3& size);

  Bounds GetBounds() const override;
  Vector3 ClosestPoint(const Vector3& position) const override;

  static void DeclareFields(FieldListBuilder& f);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
  Vector3 LocalCenter() const override { return _center; }
  float Volume(const Vector3& scale) const override;

 private:
  Vector3 _center;
  // Full edge lengths; the default is a unit cube with half extents of 0.5.
  Vector3 _size = Vector3::one;
};

}  // namespace engine
