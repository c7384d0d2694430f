/*
 * Places the skin along the diver's own up axis, not the world's, so a tilted diver stays aligned.
 */
#include "characters/abilities/SkinAbility.h"

namespace vesk {

void SkinAbility::Wake() {
  BaseAbility::Wake();
  const engine::GameObject* original = prefab.Get();
  if (original == nullptr) return;
  engine::Transform& diver = GetTransform();
  skin = engine::GameObject::Instantiate(*original, diver.Position() - diver.Up(), diver.Rotation(), &diver);
}

}  // namespace vesk
