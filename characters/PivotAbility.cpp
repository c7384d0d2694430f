/*
 * Start puts a new pivot object above the diver in the hierarchy, Update turns that pivot so the
 * diver swings with it, and OnRemoved destroys it.
 */
#include "characters/PivotAbility.h"

#include "characters/CharacterController.h"
#include "engine/core/Scene.h"

namespace vesk {

void PivotAbility::Start() {
  BaseAbility::Start();
  engine::Transform& character = GetTransform();
  engine::Scene* scene = GetGameObject().GetScene();
  engine::GameObject* pivot = scene != nullptr ? engine::GameObject::Create(GetGameObject().Name() + " pivot", *scene)
                                               : engine::GameObject::Create(GetGameObject().Name() + " pivot");
  pivot->GetTransform().SetPosition(character.Position() - character.Up());
  _parent = pivot;
  character.SetParent(&pivot->GetTransform(), true);
}

void PivotAbility::Update() {
  engine::GameObject* pivot = _parent.Get();
  const auto* controller = dynamic_cast<const CharacterController*>(_characterController.Get());
  if (pivot == nullptr || controller == nullptr) return;
  // The rotation is set afresh from the progress, not added up: 0.5 gives 30 degrees, and 0 stands
  // the pivot upright again.
  pivot->GetTransform().SetRotation(engine::Quaternion::Euler(controller->verticalProgress * kMaxTilt, 0, 0));
}

void PivotAbility::OnRemoved() {
  // As the diver's parent, the pivot would outlive it; one already being destroyed is left alone.
  if (engine::GameObject* pivot = _parent.Get(); pivot != nullptr && !pivot->IsDestroyPending()) {
    engine::Object::Destroy(pivot);
  }
}

}  // namespace vesk
