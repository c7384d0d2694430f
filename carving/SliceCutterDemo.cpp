/*
 * Draws a live plane cut of its object's mesh. Start makes the slicer and gives its line mesh to a
 * child object once; Update then only asks for a new cut, which appears because the slicer
 * rebuilds that same mesh in place.
 */
#include "carving/SliceCutterDemo.h"

#include "carving/SliceCutter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"

namespace vesk {

SliceCutterDemo::SliceCutterDemo() = default;
SliceCutterDemo::~SliceCutterDemo() = default;

void SliceCutterDemo::DeclareFields(engine::FieldListBuilder& f) {
  engine::Behaviour::DeclareFields(f);
  f.Add("planeTransform", &SliceCutterDemo::planeTransform);
  f.Add("onlyClipLine", &SliceCutterDemo::onlyClipLine);
}

void SliceCutterDemo::Start() {
  _sliceCutter = std::make_unique<SliceCutter>(&GetTransform(), nullptr);
  engine::GameObject* wireframe = engine::GameObject::Create("wireframe");
  engine::Transform& child = wireframe->GetTransform();
  child.SetParent(&GetTransform(), false);
  // Line vertices are in this object's local space, so the child needs an identity local pose to
  // lie exactly over the object.
  child.SetLocalRotation(engine::Quaternion::identity);
  child.SetLocalPosition(engine::Vector3(0, 0, 0));
  child.SetLocalScale(engine::Vector3(1, 1, 1));
  wireframe->AddComponent<engine::MeshFilter>()->SetSharedMesh(_sliceCutter->Mesh());
  auto* renderer = wireframe->AddComponent<engine::MeshRenderer>();
  if (const auto* own = GetGameObject().GetComponent<engine::MeshRenderer>()) {
    renderer->SetSharedMaterials(own->SharedMaterials());
  }
}

void SliceCutterDemo::Update() {
  const engine::Transform* plane = planeTransform.Get();
  // Without a plane no new cut is made, and the last one stays on display.
  if (plane == nullptr || _sliceCutter == nullptr) return;
  _sliceCutter->ClipAlongPlane(plane->Forward(), plane->Position(), onlyClipLine);
}

}  // namespace vesk
