/*
 * Freezes the current shape of a skinned mesh into a separate body with a mesh of its own. Init
 * does the whole change in one call, and the baked mesh is kept until OnRemoved releases it.
 */
#include "game/Dummy.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/GameInstance.h"
#include "game/Water.h"

namespace vesk {

void Dummy::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("meshFilter", &Dummy::meshFilter);
  f.Add("meshRenderer", &Dummy::meshRenderer);
  f.Add("meshCollider", &Dummy::meshCollider);
  f.Add("rigidbody", &Dummy::rigidbody);
}

void Dummy::Init(engine::SkinnedMeshRenderer& skinnedMeshRenderer, Dummy* lastDummy) {
  // The copy was made under the diver's renderer, so it has to leave before the diver is
  // destroyed.
  GetTransform().SetParent(nullptr, true);

  engine::Mesh* baked = engine::Object::Create<engine::Mesh>(GetGameObject().Name());
  _bakedMesh = baked;
  skinnedMeshRenderer.BakeMesh(*baked);
  if (meshFilter) meshFilter->SetSharedMesh(baked);
  if (meshCollider) meshCollider->SetSharedMesh(baked);
  if (meshRenderer) meshRenderer->SetSharedMaterial(skinnedMeshRenderer.SharedMaterial());

  if (lastDummy != nullptr) {
    // Removed at once rather than at the end of the frame, so the link has no body of its own when
    // it joins the chain.
    if (rigidbody) engine::Behaviour::DestroyImmediate(rigidbody.Get());
    GetTransform().SetParent(&lastDummy->GetTransform(), true);
    return;
  }
  const auto instance = gameInstance();
  // Called by hand as if the collider had just entered the water. Only the head of a chain gets
  // here.
  if (instance && instance->water && meshCollider) instance->water->OnTriggerEnter(*meshCollider);
}

void Dummy::OnRemoved() {
  // The mesh was created in Init as an object of its own, so destroying the dummy's components
  // would not release it.
  if (_bakedMesh) engine::Behaviour::Destroy(_bakedMesh.Get());
  VeskBehavior::OnRemoved();
}

}  // namespace vesk
