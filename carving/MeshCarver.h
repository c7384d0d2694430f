#pragma once
// A brush in the shape of its object's mesh: the outline is the mesh's
// cross-section by the plane z = the object's position at the first carve
// (cut once by a SliceCutter and then moved, turned and scaled with the
// object), the brush mesh a world-space copy of the object's mesh. While a
// carve is built the object's local scale is its start scale x
// `scaleFactor`. Carves once at start, also after moves of at least
// `distanceThreshold`, or only on Carve(), as `carveExecution` says. An
// object without a mesh filter never carves.
//
// Thread: main thread only.

#include <memory>

#include <polyclipping/clipper.hpp>

#include "carving/CarveExecution.h"
#include "carving/CarveType.h"
#include "carving/ICarver.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class MeshFilter;
}

namespace vesk {

class SliceCutter;

class MeshCarver : public engine::Behaviour, public ICarver {
 public:
  CarveType carveType = CarveType::Substract;
  CarveExecution carveExecution = CarveExecution::Start;
  float distanceThreshold = 0.05f;
  float scaleFactor = 1.0f;

  MeshCarver();
  ~MeshCarver() override;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Rebuilds the brush from the object's mesh and queues it; nothing
  // without a mesh filter.
  void Carve();

  CarveBounds GetBounds() override;
  ClipperLib::Path GetVertices() override { return _vertices; }
  engine::Mesh* GetMesh() override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void BuildMesh();
  void BuildOutline();

  engine::Handle<engine::MeshFilter> _meshFilter;
  engine::Handle<engine::Mesh> _mesh;
  ClipperLib::Path _vertices;
  std::unique_ptr<SliceCutter> _slicedMesh;
  engine::Quaternion _initialRotation;
  engine::Vector3 _position;
  engine::Vector3 _initialScale;
};

}  // namespace vesk
