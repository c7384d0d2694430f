// Listeners copy the manager's current colours onto per-object material
// copies, matched by name without the copy's suffix.

#include "engine/rendering/MeshRenderer.h"
#include "game/BaseColorsListener.h"
#include "tests/game/zones/ZonesFixture.h"

namespace vesk::testing {
namespace {

using engine::Color;

// Checks how a colour notice travels from the manager to the material copies of a renderer.
// MakeListener builds a prop with its own copies, and a notice, raised by a manager step or by
// hand, makes the listener look up each copy's name among the manager's elements and take over the
// current colour. The tests keep the renderer or its copies and compare colours after each notice.
class BaseColorsListenerTest : public ZonesFixture {
 protected:
  engine::MeshRenderer& MakeListener(const std::vector<engine::Material*>& shared) {
    engine::GameObject* object = engine::GameObject::Create("Prop");
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    // Assigned before the listener is added, so the materials are there when it starts.
    renderer->SetSharedMaterials(shared);
    object->AddComponent<BaseColorsListener>();
    return *renderer;
  }
};

TEST_F(BaseColorsListenerTest, CopiesTakeTheColourOfTheSameNamedElement) {
  engine::Material* ground = MakeMaterial("Ground", FromHue(0.1f));
  engine::Material* stray = MakeMaterial("Stray", FromHue(0.9f));
  ColorsManager& manager = MakeManager({ground});
  engine::MeshRenderer& renderer = MakeListener({ground, stray});
  const std::vector<engine::Material*> copies = renderer.GetMaterials();
  ASSERT_EQ(copies[0]->Name(), "Ground (Instance)");

  manager.OnGameStart();
  // The draw is a percentage of the hue circle: 0.1 + 0.40 = 0.5.
  random->next = 40;
  manager.RandomColors();
  EXPECT_EQ(copies[0]->GetColor("_BaseColor"), manager.materials[0].currentColor);
  EXPECT_NEAR(Hue(copies[0]->GetColor("_BaseColor")), 0.5f, 1e-4f);
  EXPECT_EQ(copies[1]->GetColor("_BaseColor"), FromHue(0.9f));
  // The two updates are the restore at game start and the random step.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No material with the name Stray found in the ColorsManager"), 2);  // once per update
}

TEST_F(BaseColorsListenerTest, NothingWhileQuittingOrWithoutAManager) {
  engine::Material* ground = MakeMaterial("Ground", FromHue(0.1f));
  engine::MeshRenderer& renderer = MakeListener({ground});
  ColorsManager::OnColorChanged().Invoke();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "There are no ColorsManager"));
  EXPECT_EQ(renderer.GetMaterials()[0]->GetColor("_BaseColor"), FromHue(0.1f));

  // Created after the listener, which still finds it: the manager is looked up when a notice
  // arrives.
  ColorsManager& manager = MakeManager({ground});
  manager.materials[0].currentColor = FromHue(0.3f);
  data->IsQuitting = true;
  ColorsManager::OnColorChanged().Invoke();
  EXPECT_EQ(renderer.GetMaterials()[0]->GetColor("_BaseColor"), FromHue(0.1f));
  // The same notice now gets through, so the quitting flag alone had held it back.
  data->IsQuitting = false;
  ColorsManager::OnColorChanged().Invoke();
  EXPECT_EQ(renderer.GetMaterials()[0]->GetColor("_BaseColor"), FromHue(0.3f));

  // A destroyed listener is no longer called.
  engine::Object::DestroyImmediate(&renderer.GetGameObject());
  ColorsManager::OnColorChanged().Invoke();
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace vesk::testing
