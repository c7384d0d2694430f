#pragma once
// A collider made of a mesh's triangles (borrowed by handle). Assigning a
// mesh, or assigning the same mesh again after changing it, rebuilds the
// shape. A static mesh collider collides with the triangles themselves;
// one attached to a rigid body (or marked convex) collides as the convex
// hull of the vertices. A mesh without triangles collides with nothing.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace engine {

class Mesh;

class MeshCollider final : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;

  Mesh* SharedMesh() const { return _mesh.Get(); }
  void SetSharedMesh(Mesh* mesh);
  bool Convex() const { return _convex; }
  void SetConvex(bool convex);

  Bounds GetBounds() const override;
  Vector3 ClosestPoint(const Vector3& position) const override;

  static void DeclareFields(FieldListBuilder& f);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
  float Volume(const Vector3& scale) const override;

 private:
  Handle<Mesh> _mesh;
  bool _convex = false;
  // Triangle data the concave shape reads (kept while the shape lives).
  std::vector<float> _vertices;
  std::vector<int> _indices;
  std::unique_ptr<btTriangleIndexVertexArray> _triangles;
};

}  // namespace engine
