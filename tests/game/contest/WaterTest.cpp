/*
 * Puts bodies into the water and checks buoyancy, drag, release, entry messages, bubbles and
 * splashes. Most tests call OnTriggerEnter for chosen colliders and then step, so entry effects
 * and the per-step forces can be looked at apart, while the last one lets a body fall into a real
 * trigger volume. The water keeps a list of the rigidbodies it tracks, and several colliders of
 * one body share a single entry. Debug lines serve as a second witness: blue ones count buoyancy
 * rays and red ones outline splashes.
 */
#include "game/Water.h"

#include <gtest/gtest.h>

#include "ContestFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/debug/DebugDraw.h"
#include "game/Bubble.h"
#include "game/GameInstance.h"
#include "game/WaterSplash.h"

namespace vesk::testing {
namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

// Owns a water with bubble and splash templates and counts the entry messages of the bodies it
// makes.
class WaterTest : public ContestFixture {
 protected:
  WaterTest() {
    // The debug lines are shared by the whole process, so they are cleared before and after each
    // test. Otherwise lines left by one test would be counted in the next.
    DebugDraw::Reset();
    DebugDraw::SetDebugBuild(true);
    GameObject* bubbleTemplate = MakeTemplate("Bubble");
    bubbleTemplate->AddComponent<Bubble>();
    GameObject* splashTemplate = MakeTemplate("Splash");
    // A turned template lets the tests see whether a splash keeps the template's rotation.
    splashTemplate->GetTransform().SetLocalRotation(engine::Quaternion::Euler(-90, 0, 0));
    water = GameObject::Create("Water")->AddComponent<Water>();
    water->bubble = bubbleTemplate;
    water->splash = splashTemplate;
    Step();  // past the water's start
  }
  ~WaterTest() override { DebugDraw::Reset(); }

  // A body with a sphere of radius 0.5 at `at`; it counts its "OnWaterEnter".
  Rigidbody* MakeBody(const Vector3& at, float mass = 1.0f, GameObject* parent = nullptr) {
    GameObject* object = GameObject::Create("Body");
    if (parent != nullptr) object->GetTransform().SetParent(&parent->GetTransform(), false);
    // Set after the parent, so the given position is in world space whatever the parent's own
    // place is.
    object->GetTransform().SetPosition(at);
    object->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    auto* body = object->AddComponent<Rigidbody>();
    body->SetMass(mass);
    auto* counter = object->AddComponent<FakeJump>();
    // One counter serves all bodies of a test, so a body that is told twice shows up as a total
    // that is too high.
    counter->RegisterMessage("OnWaterEnter", [this](const std::any&) { ++waterEnters; });
    return body;
  }

  static std::vector<GameObject*> Splashes() {
    std::vector<GameObject*> found;
    for (auto* object : engine::Object::FindAllObjectsOfType<GameObject>()) {
      // Matches by prefix, so a copy whose name has something added is found too. Inactive objects
      // with the same prefix are left out.
      if (object->Name().rfind("Splash", 0) == 0 && object->ActiveInHierarchy()) found.push_back(object);
    }
    return found;
  }

  Water* water = nullptr;
  int waterEnters = 0;
};

TEST_F(WaterTest, UnderTheSurfaceEveryMassRisesAtATenthOfGravity) {
  EXPECT_EQ(data->gameInstance->water.Get(), water);
  std::vector<Rigidbody*> bodies;
  for (float mass : {0.5f, 5.0f, 80.0f}) {
    // The list size is read before the push, which puts the bodies at x = 0, 3 and 6. Their
    // spheres have radius 0.5 and so never touch.
    bodies.push_back(MakeBody({static_cast<float>(bodies.size()) * 3, -5, 0}, mass));
    water->OnTriggerEnter(*bodies.back()->GetComponent<engine::Collider>());
  }
  // Exactly at the surface counts as under it.
  Rigidbody* atSurface = MakeBody({20, 0, 0});
  water->OnTriggerEnter(*atSurface->GetComponent<engine::Collider>());
  bodies.push_back(atSurface);

  Step(1, 0.02);
  const float g = -engine::Physics::Gravity().y;
  for (Rigidbody* body : bodies) {
    // The bodies start without this drag, and the first step under water sets it.
    EXPECT_EQ(body->Drag(), 1.0f);
    // Net 0.1 g upward for one 0.02 s step, less the drag's share.
    EXPECT_NEAR(body->Velocity().y, 0.1f * g * 0.02f, 0.1f * g * 0.02f * 0.05f);
  }
  // One blue buoyancy ray per body and step.
  int blue = 0;
  for (const auto& line : DebugDraw::TakeLines()) blue += line.color == engine::Color::blue ? 1 : 0;
  EXPECT_EQ(blue, 4);
}

TEST_F(WaterTest, AboveTheSurfaceBodiesAreReleasedPastOneUnit) {
  Rigidbody* near = MakeBody({0, 1.0f, 0});  // lowest point 0.5 above
  Rigidbody* far = MakeBody({3, 2.0f, 0});   // lowest point 1.5 above
  Rigidbody* kinematic = MakeBody({6, -3, 0});
  for (Rigidbody* body : {near, far, kinematic}) {
    body->SetUseGravity(false);
    // A value that is neither 0 nor 1, so it shows which bodies the water has written to.
    body->SetDrag(0.5f);
    water->OnTriggerEnter(*body->GetComponent<engine::Collider>());
  }
  // Made kinematic after entry, so it is tracked but must be passed over: its drag stays 0.5 and
  // it gains no speed.
  kinematic->SetIsKinematic(true);
  // Taken before the step, because afterwards the bubble can no longer be found through the body.
  engine::Handle<GameObject> farBubble(&far->GetGameObject().GetComponentInChildren<Bubble>()->GetGameObject());

  Step();
  // The far body is dropped for being more than one unit up. The near one is above the surface too
  // and loses its drag, but stays tracked and keeps its bubble.
  ASSERT_EQ(water->objects.size(), 2u);
  EXPECT_EQ(water->objects[0].Get(), near);
  EXPECT_EQ(water->objects[1].Get(), kinematic);
  EXPECT_EQ(near->Drag(), 0.0f);
  EXPECT_EQ(far->Drag(), 0.0f);
  EXPECT_EQ(kinematic->Drag(), 0.5f);
  EXPECT_EQ(kinematic->Velocity(), Vector3::zero);
  EXPECT_FALSE(farBubble);
  EXPECT_NE(near->GetGameObject().GetComponentInChildren<Bubble>(), nullptr);

  // A tracked body that is destroyed drops out.
  engine::Behaviour::Destroy(&near->GetGameObject());
  Step(2);
  // The body left is the kinematic one.
  ASSERT_EQ(water->objects.size(), 1u);
}

TEST_F(WaterTest, EntryTellsEachBodyOnceAndSplashesPerCollider) {
  GameObject* diver = GameObject::Create("Diver");
  // The marker sits on the common root, so each collider below has to find it through its parents.
  diver->AddComponent<WaterSplash>()->scale = 2.0f;
  Rigidbody* hips = MakeBody({0, 0, 0}, 1, diver);
  Rigidbody* leg = MakeBody({1, 0, 0}, 1, diver);
  GameObject* foot = GameObject::Create("Foot");
  foot->GetTransform().SetParent(&leg->GetTransform(), false);
  // The foot has no rigidbody of its own and belongs to the leg. It therefore adds a splash but no
  // message, no bubble and no tracked body.
  auto* box = foot->AddComponent<engine::BoxCollider>();
  // Half sizes are 2, 0.5 and 1. The smaller of x and y is 0.5, and the marker's scale of 2 makes
  // it 1.
  box->SetSize({4, 1, 2});
  foot->GetTransform().SetPosition({7, 0.3f, 9});

  // Moves the surface away from 0 and from the foot's height of 0.3, so the height of the splash
  // can only come from the water.
  water->GetTransform().SetPosition({0, -0.5f, 0});
  for (engine::Collider* collider : {static_cast<engine::Collider*>(hips->GetComponent<engine::Collider>()),
                                     static_cast<engine::Collider*>(leg->GetComponent<engine::Collider>()),
                                     static_cast<engine::Collider*>(box)}) {
    water->OnTriggerEnter(*collider);
  }
  EXPECT_EQ(waterEnters, 2);
  EXPECT_EQ(water->objects.size(), 2u);
  EXPECT_EQ(hips->GetGameObject().GetComponentsInChildren<Bubble>().size(), 1u);
  EXPECT_EQ(leg->GetGameObject().GetComponentsInChildren<Bubble>().size(), 1u);

  const std::vector<GameObject*> splashes = Splashes();
  // Three colliders entered, so three splashes, though there are just two bodies.
  ASSERT_EQ(splashes.size(), 3u);
  // The box's splash: at its x and z on the surface, scaled by the smaller
  // of its x and y half sizes times the marker's scale.
  const engine::Transform& last = splashes.back()->GetTransform();
  EXPECT_EQ(last.Parent(), nullptr);
  EXPECT_NEAR(last.Position().x, 7, 1e-4f);
  EXPECT_NEAR(last.Position().y, -0.5f, 1e-4f);
  EXPECT_NEAR(last.Position().z, 9, 1e-4f);
  EXPECT_NEAR(last.LocalScale().x, 0.5f * 2.0f, 1e-4f);
  EXPECT_EQ(last.Rotation(), engine::Quaternion::Euler(-90, 0, 0));

  // The development box of each splash: twelve red lines.
  const std::vector<DebugDraw::Line> lines = DebugDraw::TakeLines();
  // Three splashes with twelve edges make 36. No step has run since the entries, so no blue
  // buoyancy rays are mixed in.
  ASSERT_EQ(lines.size(), 36u);
  for (const auto& line : lines) EXPECT_EQ(line.color, engine::Color::red);
}

TEST_F(WaterTest, ObjectWithoutSplashMarkerOnlyBubbles) {
  Rigidbody* body = MakeBody({0, -2, 0});
  // The message and the bubble do not depend on the splash marker, while the splash and its debug
  // box do.
  water->OnTriggerEnter(*body->GetComponent<engine::Collider>());
  EXPECT_EQ(waterEnters, 1);
  EXPECT_NE(body->GetGameObject().GetComponentInChildren<Bubble>(), nullptr);
  EXPECT_TRUE(Splashes().empty());
  EXPECT_TRUE(DebugDraw::TakeLines().empty());
}

TEST_F(WaterTest, ARealTriggerVolumeCatchesAFallingBody) {
  auto* volume = water->GetGameObject().AddComponent<engine::BoxCollider>();
  // A height of 1.6 around the centre puts the top at 0.8, so the body enters while it is still
  // above the surface.
  volume->SetSize({20, 1.6f, 20});  // top 0.8 above the surface
  volume->SetIsTrigger(true);
  water->GetTransform().SetPosition({0, 0, 0});
  Rigidbody* body = MakeBody({0, 3, 0});
  // The sphere's lowest point starts at 2.5 and has 1.7 to fall, about 0.6 s under normal gravity.
  // The 1.2 s stepped here carry it on below the surface, where the drag becomes 1.
  Step(60);
  EXPECT_EQ(waterEnters, 1);
  ASSERT_EQ(water->objects.size(), 1u);
  EXPECT_EQ(body->Drag(), 1.0f);
}

}  // namespace
}  // namespace vesk::testing
