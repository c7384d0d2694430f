/*
 * Checks that waking a diver creates its skin from the prefab, as a child one unit down the
 * diver's own up axis and with the same rotation.
 */
#include <gtest/gtest.h>

#include "DiveFixture.h"
#include "characters/abilities/SkinAbility.h"
#include "engine/math/Quaternion.h"

namespace vesk::testing {
namespace {

using engine::Vector3;

class SkinAbilityTest : public DiveFixture {};

TEST_F(SkinAbilityTest, TheSkinIsWornOneUnitBelowTheDiver) {
  engine::GameObject* holder = engine::GameObject::Create("Templates");
  // An inactive parent keeps the template itself from waking.
  holder->SetActive(false);
  engine::GameObject* prefab = engine::GameObject::Create("Suit");
  prefab->GetTransform().SetParent(&holder->GetTransform());

  engine::GameObject* object = engine::GameObject::Create("Diver");
  // The diver stays inactive until the prefab is set, because activation alone must create the
  // skin; no step follows.
  object->SetActive(false);
  object->GetTransform().SetPosition({2, 10, 0});
  object->GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, 90));  // up points to -x
  auto* skin = object->AddComponent<SkinAbility>();
  skin->prefab = prefab;
  object->SetActive(true);

  ASSERT_TRUE(skin->skin);
  engine::Transform& worn = skin->skin->GetTransform();
  EXPECT_EQ(worn.Parent(), &object->GetTransform());
  // Up is (-1, 0, 0) here, so the skin belongs at (3, 10, 0); an offset along world down would
  // give (2, 9, 0).
  EXPECT_LT(Vector3::Distance(worn.Position(), Vector3(2, 10, 0) - object->GetTransform().Up()), 1e-4f);
  EXPECT_EQ(worn.Rotation(), object->GetTransform().Rotation());
}

}  // namespace
}  // namespace vesk::testing
