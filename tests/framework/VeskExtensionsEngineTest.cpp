/*
 * Checks the extension helpers that act on live engine objects: layout rebuilds, rigid body
 * constraints, the main camera and moves between scenes. A layout rebuild runs as a routine on the
 * shared host and spans two frame ends, so its tests need game data and step frame by frame;
 * scrollers log their refreshes into a list owned by the fixture. The other helpers act at once.
 * Several of them are also given null, unknown or missing input and must then leave the object as
 * it was.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "framework/VeskExtensions.h"
#include "tests/framework/FrameworkFixture.h"
#include "ui/ScrollBehavior.h"

namespace vesk::testing {
namespace {

using engine::GameObject;
using engine::RigidbodyConstraints;

// Writes itself into the journal on each refresh, so the list shows the order and any repeats, not
// just a count.
class CountingScroller : public ScrollBehavior {
 public:
  // Shared by all instances because AddComponent creates them without a way to pass in the list.
  // While it is null, Refresh records nothing.
  static inline std::vector<const CountingScroller*>* journal = nullptr;
  void Refresh() override {
    if (journal != nullptr) journal->push_back(this);
  }
};

class ExtensionsLayout : public FrameworkFixture {
 protected:
  ExtensionsLayout() { CountingScroller::journal = &refreshed; }
  // Cleared before the list member is destroyed, so a scroller refreshed during later teardown
  // cannot write into a dead vector.
  ~ExtensionsLayout() override { CountingScroller::journal = nullptr; }

  // A null parent leaves the object at the root of its scene.
  GameObject* Rect(const char* name, GameObject* parent) {
    GameObject* object = GameObject::Create(name);
    if (parent != nullptr) object->GetTransform().SetParent(&parent->GetTransform());
    object->AddComponent<engine::RectTransform>();
    return object;
  }
  std::vector<const CountingScroller*> refreshed;
};

// The rebuild starts at root, with one scroller above it, one on it, one below and one on an
// inactive child.
TEST_F(ExtensionsLayout, ScrollersAboveThenBelowAreRefreshedAtTheSecondFrameEnd) {
  MakeGameData();
  GameObject* top = Rect("top", nullptr);
  GameObject* root = Rect("root", top);
  GameObject* below = Rect("below", root);
  GameObject* hidden = Rect("hidden", root);
  const auto* above = top->AddComponent<CountingScroller>();
  const auto* own = root->AddComponent<CountingScroller>();
  const auto* child = below->AddComponent<CountingScroller>();
  hidden->AddComponent<CountingScroller>();
  hidden->SetActive(false);

  VeskExtensions::ForceRebuildLayouts(root->GetComponent<engine::RectTransform>());
  Step();
  EXPECT_TRUE(refreshed.empty()) << "the first frame end rebuilds the layout groups";
  Step();
  // The upward pass starts at root itself and reaches top; the downward pass starts at root again
  // and reaches below. That is why own appears twice, and the inactive child is skipped.
  EXPECT_EQ(refreshed, (std::vector<const CountingScroller*>{own, above, own, child}));
  // More frames add nothing: one request gives one round of refreshes.
  Step(3);
  EXPECT_EQ(refreshed.size(), 4u);
}

TEST_F(ExtensionsLayout, NothingHappensWithoutAHostOrOnceTheRootIsGone) {
  GameObject* root = Rect("root", nullptr);
  root->AddComponent<CountingScroller>();
  VeskExtensions::ForceRebuildLayouts(root->GetComponent<engine::RectTransform>());
  Step(3);
  EXPECT_TRUE(refreshed.empty()) << "no game data: no routine host";

  MakeGameData();
  // The request made without a host was not queued, so a new one is needed now that game data
  // exists.
  VeskExtensions::ForceRebuildLayouts(root->GetComponent<engine::RectTransform>());
  Step();
  // The routine is now between its two frame ends. It has to notice that its root is gone before
  // it looks for scrollers.
  engine::Object::DestroyImmediate(root);
  Step(3);
  EXPECT_TRUE(refreshed.empty());
}

// The helpers over engine parts: rigid bodies, cameras, layouts.
class ExtensionsEngine : public FrameworkFixture {};

TEST_F(ExtensionsEngine, FlagsAreAddedRemovedAndTestedInListOrder) {
  auto* body = GameObject::Create("body")->AddComponent<engine::Rigidbody>();
  VeskExtensions::AddConstraints(*body, RigidbodyConstraints::FreezePositionX);
  // Adding keeps the flags already set, so the X position from the call before is still there in
  // the check below.
  VeskExtensions::AddConstraints(*body, {RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezePositionZ});
  EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationY |
                                     RigidbodyConstraints::FreezePositionZ);
  EXPECT_TRUE(VeskExtensions::HasContraints(*body, RigidbodyConstraints::FreezePositionX |
                                                       RigidbodyConstraints::FreezeRotationY));
  // FreezePosition covers x, y and z, and y is not set; a combined flag counts as present only
  // when all its bits are.
  EXPECT_FALSE(VeskExtensions::HasContraints(*body, RigidbodyConstraints::FreezePosition));
  // Asking for no flags is true, both as None and as an empty list, since nothing is missing.
  EXPECT_TRUE(VeskExtensions::HasContraints(*body, RigidbodyConstraints::None));
  EXPECT_TRUE(VeskExtensions::HasContraints(*body, std::vector<RigidbodyConstraints>{}));
  // One missing entry makes the whole list false, even though the first is set.
  EXPECT_FALSE(VeskExtensions::HasContraints(
      *body, std::vector<RigidbodyConstraints>{RigidbodyConstraints::FreezePositionX,
                                               RigidbodyConstraints::FreezeRotationX}));
  // The entries may overlap: FreezeAll contains the X position removed just before it.
  VeskExtensions::RemoveConstraints(*body, {RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezeAll});
  EXPECT_EQ(body->Constraints(), RigidbodyConstraints::None);
}

// With no main camera nothing counts as visible, a look-at leaves the rotation alone, and the
// bounds of a new rect have zero size.
TEST_F(ExtensionsEngine, CameraHelpersDoNothingWithoutAMainCamera) {
  GameObject* object = GameObject::Create("object");
  EXPECT_FALSE(VeskExtensions::IsVisible(*object));
  object->GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, 20));
  VeskExtensions::UILookAt(object->GetTransform(), engine::Vector3(5, 5, 5));
  EXPECT_TRUE(VeskExtensions::EqualsApproximately(object->GetTransform().Rotation(),
                                                  engine::Quaternion::Euler(0, 0, 20), 0.99999f));
  EXPECT_EQ(VeskExtensions::GetBounds(object->AddComponent<engine::RectTransform>()).size(), engine::Vector3::zero);
}

TEST_F(ExtensionsEngine, ObjectsMoveIntoLoadedScenesByReference) {
  GameData& data = MakeGameData();
  engine::SceneManager& scenes = engine::SceneManager::Current();
  engine::Scene& main = scenes.ActiveScene();
  engine::Scene& level = scenes.CreateScene("Level3", "Levels/Level3");
  GameObject* object = GameObject::Create("crate");

  VeskExtensions::MoveToLevelScene(object, &data);
  EXPECT_EQ(object->GetScene(), &main) << "an empty level reference moves nothing";
  // A path that matches no loaded scene and a null reference are both ignored, leaving the object
  // where it was.
  const SceneReference missing("Levels/Unknown");
  VeskExtensions::MoveToScene(object, &missing);
  VeskExtensions::MoveToScene(object, static_cast<const SceneReference*>(nullptr));
  EXPECT_EQ(object->GetScene(), &main);

  data.levelCurrentScene->value(SceneReference("Levels/Level3"));
  VeskExtensions::MoveToLevelScene(object, &data);
  EXPECT_EQ(object->GetScene(), &level);
  // Null data and a null object are ignored as well; the last call, with both present, is the one
  // that moves the crate back.
  VeskExtensions::MoveToLevelScene(object, nullptr);
  VeskExtensions::MoveToScene(nullptr, main);
  VeskExtensions::MoveToScene(object, main);
  EXPECT_EQ(object->GetScene(), &main);
}

TEST_F(ExtensionsEngine, CameraHelpersUseTheMainCamera) {
  GameObject* eye = GameObject::Create("Main Camera");
  // Camera::Main finds the camera by this tag, and the helpers go through it.
  eye->SetTag(engine::Camera::kMainCameraTag);
  engine::Camera* camera = eye->AddComponent<engine::Camera>();
  ASSERT_EQ(engine::Camera::Main(), camera);

  GameObject* ahead = GameObject::Create("ahead");
  // The camera stands at the origin looking along +z, so z = 10 is in view and z = -10 is behind
  // it.
  ahead->GetTransform().SetPosition(engine::Vector3(0, 0, 10));
  ahead->AddComponent<engine::MeshRenderer>();
  GameObject* behind = GameObject::Create("behind");
  behind->GetTransform().SetPosition(engine::Vector3(0, 0, -10));
  behind->AddComponent<engine::MeshRenderer>();
  EXPECT_TRUE(VeskExtensions::IsVisible(*ahead));
  EXPECT_FALSE(VeskExtensions::IsVisible(*behind));

  // A screen-space element to the right of the target's screen point turns
  // its up axis toward it: a quarter turn about z.
  const engine::Vector3 screen = camera->WorldToScreenPoint(engine::Vector3(0, 0, 10));
  GameObject* pointer = GameObject::Create("pointer");
  // The target now lies to the left of the element, and turning the up axis from up to left is +90
  // degrees about z.
  pointer->GetTransform().SetPosition(screen + engine::Vector3(100, 0, 0));
  VeskExtensions::UILookAt(pointer->GetTransform(), engine::Vector3(0, 0, 10));
  EXPECT_TRUE(VeskExtensions::EqualsApproximately(pointer->GetTransform().Rotation(),
                                                  engine::Quaternion::AngleAxis(90, engine::Vector3::forward),
                                                  0.9999f));
  // From 100 below, the target is straight up, which is a rotation of 0. A factor of 0.5 goes
  // halfway there from the current 90 degrees, giving 45.
  pointer->GetTransform().SetPosition(screen - engine::Vector3(0, 100, 0));
  VeskExtensions::UILookAt(pointer->GetTransform(), engine::Vector3(0, 0, 10), 0.5f);
  EXPECT_TRUE(VeskExtensions::EqualsApproximately(pointer->GetTransform().Rotation(),
                                                  engine::Quaternion::AngleAxis(45, engine::Vector3::forward),
                                                  0.9999f));
}

}  // namespace
}  // namespace vesk::testing
