#pragma once
// A static body baked from one skinned mesh of a replaced diver, so that the
// pool fills with the bodies of earlier dives. The dummies of one diver form
// a chain, each under the one made before; only the first keeps its rigid
// body and is handed to the water to float.
//
// Owns the mesh it bakes (released with the dummy). Thread: main thread.

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class Dummy : public VeskBehavior {
 public:
  // The template's own components, set in the template.
  engine::Handle<engine::MeshFilter> meshFilter;
  engine::Handle<engine::MeshRenderer> meshRenderer;
  engine::Handle<engine::MeshCollider> meshCollider;
  engine::Handle<engine::Rigidbody> rigidbody;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Turns a fresh copy into a baked copy of `skinnedMeshRenderer`'s current
  // shape, detached from its parents; chained under `lastDummy` when given
  // (losing its rigid body), else handed to the registered water.
  void Init(engine::SkinnedMeshRenderer& skinnedMeshRenderer, Dummy* lastDummy);

 protected:
  void OnRemoved() override;

 private:
  engine::Handle<engine::Mesh> _bakedMesh;
};

}  // namespace vesk
