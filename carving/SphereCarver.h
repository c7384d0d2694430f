#pragma once
// A circle brush at its object's position (world XY), carving once at
// start, at start and after every move of at least `distanceThreshold`, or
// only on Carve(), as `carveExecution` says. The brush mesh is one object,
// rebuilt in place by every build (queued carves share it); each build makes
// a new outline.
//
// Thread: main thread only.

#include <polyclipping/clipper.hpp>

#include "carving/CarveExecution.h"
#include "carving/CarveType.h"
#include "carving/ICarver.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class SphereCarver : public VeskBehavior, public ICarver {
 public:
  CarveType clipType = CarveType::Substract;
  CarveExecution carveExecution = CarveExecution::Start;
  float distanceThreshold = 0.05f;
  float diameter = 1.0f;
  int segmentCount = 20;

  float radius() const { return diameter / 2.0f; }

  static void DeclareFields(engine::FieldListBuilder& f);

  // Builds the brush at the object's x, y and queues it on every area.
  void Carve();
  // Builds the brush at position.x, position.y and queues it.
  void Carve(const engine::Vector3& position);

  CarveBounds GetBounds() override;
  ClipperLib::Path GetVertices() override { return _vertices; }
  engine::Mesh* GetMesh() override;

 protected:
  void Wake() override;
  void Start() override;
  void Update() override;

 private:
  void Build(const engine::Vector3& center);

  engine::Vector3 _position;
  ClipperLib::Path _vertices;
  engine::Handle<engine::Mesh> _mesh;
};

}  // namespace vesk
