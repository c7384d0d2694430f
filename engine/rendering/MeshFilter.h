#pragma once
// Holds the mesh a MeshRenderer on the same object draws. The mesh is a
// borrowed asset (by handle).
//
// Thread: main thread only.

#include "engine/core/Component.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/rendering/Mesh.h"

namespace engine {

class MeshFilter final : public Component {
 public:
  Mesh* SharedMesh() const { return _mesh.Get(); }
  void SetSharedMesh(Mesh* mesh) { _mesh = Handle<Mesh>(mesh); }

  static void DeclareFields(FieldListBuilder& f) {
    Component::DeclareFields(f);
    f.Add("sharedMesh", &MeshFilter::_mesh);
  }

 private:
  Handle<Mesh> _mesh;
};

}  // namespace engine
