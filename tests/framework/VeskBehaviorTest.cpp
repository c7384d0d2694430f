/*
 * Checks how a behaviour creates and destroys objects, with the pool or the engine doing the work
 * depending on the template. Instantiate comes in four argument shapes, each for Object and for
 * GameObject pointers, and the shapes with a position all pass through one virtual method. Destroy
 * returns pooled copies and leaves everything else to the engine; a delayed return waits as a
 * routine on the shared host, which needs game data. The tests step time by fixed amounts, so each
 * wait can be checked on both sides of its end.
 */
#include "framework/VeskBehavior.h"

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/ObjectPooler.h"
#include "framework/VeskCoroutiner.h"
#include "framework/VeskExtensions.h"
#include "tests/framework/FrameworkFixture.h"

namespace vesk::testing {
namespace {

using engine::GameObject;
using engine::Object;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

class Behavior : public FrameworkFixture {
 protected:
  // Positions and rotations computed through a parent carry rounding errors, so they are compared
  // within a tolerance and not for equality.
  static bool Near(const Vector3& a, const Vector3& b) { return (a - b).magnitude() < 1e-4f; }
  static bool Near(const Quaternion& a, const Quaternion& b) {
    return VeskExtensions::EqualsApproximately(a, b, 0.99999f);
  }
};

// The argument lists of Instantiate: template alone, with a parent, with position and rotation, or
// with all of them.
enum class Shape { Plain, Parent, Placed, PlacedParent };

// When typed is set the template is passed as GameObject*; otherwise it goes in as Object* and the
// result is cast back.
struct ShapeCase {
  Shape shape;
  bool typed;
};

// Runs 8 cases for both kinds of template, 16 in all. Each run makes its own template, so a copy
// from an earlier case cannot be handed out again and hide a wrong placement.
TEST_F(Behavior, EveryInstantiateShapePlacesPooledAndUnpooledCopies) {
  // The requested placement differs from the template's own, so the checks can tell which of the
  // two a copy received.
  const Vector3 position(5, 0, 1);
  const Quaternion rotation = Quaternion::Euler(0, 45, 0);
  const Vector3 templatePosition(1, 2, 3);
  const Quaternion templateRotation = Quaternion::Euler(0, 30, 0);
  const ShapeCase cases[] = {
      {Shape::Plain, false},  {Shape::Parent, false},  {Shape::Placed, false},  {Shape::PlacedParent, false},
      {Shape::Plain, true},   {Shape::Parent, true},   {Shape::Placed, true},   {Shape::PlacedParent, true},
  };
  Spawner& spawner = MakeSpawner();
  GameObject* parentObject = GameObject::Create("parent");
  Transform& parent = parentObject->GetTransform();
  // The parent is both moved and turned; under a parent at the origin without rotation, local and
  // world values would agree and the PlacedParent checks would prove nothing.
  parent.SetPosition(Vector3(10, 0, 0));
  parent.SetRotation(Quaternion::Euler(0, 90, 0));

  for (const bool pooled : {false, true}) {
    for (const ShapeCase& c : cases) {
      const std::string label = std::string(pooled ? "pooled" : "unpooled") + (c.typed ? " typed " : " ") +
                                std::to_string(static_cast<int>(c.shape));
      GameObject* original = MakeTemplate(label, pooled);
      GameObject* copy = nullptr;
      switch (c.shape) {
        case Shape::Plain:
          copy = c.typed ? spawner.Instantiate(original)
                         : dynamic_cast<GameObject*>(spawner.Instantiate(static_cast<Object*>(original)));
          break;
        case Shape::Parent:
          copy = c.typed ? spawner.Instantiate(original, &parent)
                         : dynamic_cast<GameObject*>(spawner.Instantiate(static_cast<Object*>(original), &parent));
          break;
        case Shape::Placed:
          copy = c.typed ? spawner.Instantiate(original, position, rotation)
                         : dynamic_cast<GameObject*>(
                               spawner.Instantiate(static_cast<Object*>(original), position, rotation));
          break;
        case Shape::PlacedParent:
          copy = c.typed ? spawner.Instantiate(original, position, rotation, &parent)
                         : dynamic_cast<GameObject*>(
                               spawner.Instantiate(static_cast<Object*>(original), position, rotation, &parent));
          break;
      }
      ASSERT_NE(copy, nullptr) << label;
      Transform& placed = copy->GetTransform();
      EXPECT_TRUE(copy->ActiveInHierarchy()) << label;
      EXPECT_EQ(ObjectPooler::IsPooledObjectInstance(copy), pooled) << label;
      // The scale comes from the template in every shape: no argument sets it, and a parent must
      // not change the local value.
      EXPECT_EQ(placed.LocalScale(), Vector3(2, 2, 2)) << label;
      const bool underParent = c.shape == Shape::Parent || c.shape == Shape::PlacedParent;
      EXPECT_EQ(placed.Parent(), underParent ? &parent : nullptr) << label;
      // With no parent to tie it to a scene, a copy has to be a root of the active one.
      if (!underParent) {
        EXPECT_EQ(copy->GetScene(), &engine::SceneManager::Current().ActiveScene()) << label;
      }
      switch (c.shape) {
        case Shape::Plain:
        case Shape::Parent:
          // Both kinds keep the template's own local placement.
          EXPECT_TRUE(Near(placed.LocalPosition(), templatePosition)) << label;
          EXPECT_TRUE(Near(placed.LocalRotation(), templateRotation)) << label;
          break;
        case Shape::Placed:
          EXPECT_TRUE(Near(placed.Position(), position)) << label;
          EXPECT_TRUE(Near(placed.Rotation(), rotation)) << label;
          break;
        case Shape::PlacedParent:
          if (pooled) {
            // A pooled handout takes them as local values under the parent.
            EXPECT_TRUE(Near(placed.LocalPosition(), position)) << label;
            EXPECT_TRUE(Near(placed.LocalRotation(), rotation)) << label;
            // Local (5, 0, 1) turned by 90 degrees about y is (1, 0, -5), and adding the parent's
            // (10, 0, 0) gives world (11, 0, -5), so both spaces cannot match.
            EXPECT_FALSE(Near(placed.Position(), position)) << label;
          } else {
            // The engine's copy takes them as world values.
            EXPECT_TRUE(Near(placed.Position(), position)) << label;
            EXPECT_TRUE(Near(placed.Rotation(), rotation)) << label;
            // World (5, 0, 1) is (-5, 0, 1) from the parent, which is local (-1, 0, -5) once the
            // parent's turn is undone.
            EXPECT_FALSE(Near(placed.LocalPosition(), position)) << label;
          }
          break;
      }
    }
  }
}

// Replaces the typed four-argument shape only.
class CountingSpawner : public VeskBehavior {
 public:
  int calls = 0;
  using VeskBehavior::InstantiateTyped;
  // Counts the call and then does the normal work, so the copies are unaffected. The using line
  // above keeps the other overloads visible, which this declaration would otherwise hide.
  Object* InstantiateTyped(Object* original, const Vector3& position, const Quaternion& rotation,
                           Transform* parent) override {
    ++calls;
    return VeskBehavior::InstantiateTyped(original, position, rotation, parent);
  }
};

// A subclass that replaces this one method thereby covers the four placed calls, typed or not,
// with or without a parent argument.
TEST_F(Behavior, TheShapesWithAPositionReachTheTypedFourArgumentShape) {
  auto* spawner = GameObject::Create("counting")->AddComponent<CountingSpawner>();
  GameObject* original = MakeTemplate("dispatch", false);
  // Both pointers refer to the same template; the static type alone selects the untyped or the
  // typed overload.
  Object* untyped = original;
  spawner->Instantiate(untyped, Vector3::zero, Quaternion::identity);
  spawner->Instantiate(untyped, Vector3::zero, Quaternion::identity, nullptr);
  spawner->Instantiate(original, Vector3::zero, Quaternion::identity);
  spawner->Instantiate(original, Vector3::zero, Quaternion::identity, nullptr);
  EXPECT_EQ(spawner->calls, 4);
  spawner->Instantiate(untyped);
  // The cast gives the null a type, so the shape with a parent is the one called.
  spawner->Instantiate(original, static_cast<Transform*>(nullptr));
  EXPECT_EQ(spawner->calls, 4) << "the shapes without a position do not";
}

// A null template gives a null result and one logged error per call instead of an exception: five
// calls, five messages.
TEST_F(Behavior, AMissingTemplateIsAnErrorInEveryShape) {
  Spawner& spawner = MakeSpawner();
  GameObject* gone = MakeTemplate("gone", true);
  Object::DestroyImmediate(gone);
  Object* none = nullptr;
  EXPECT_EQ(spawner.Instantiate(none), nullptr);
  EXPECT_EQ(spawner.Instantiate(none, static_cast<Transform*>(nullptr)), nullptr);
  EXPECT_EQ(spawner.Instantiate(none, Vector3::zero, Quaternion::identity), nullptr);
  EXPECT_EQ(spawner.InstantiateTyped(none), nullptr);
  EXPECT_EQ(spawner.Instantiate(static_cast<GameObject*>(nullptr), Vector3::zero, Quaternion::identity, nullptr),
            nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "ArgumentException: The Object you want to instantiate is null"), 5);
}

TEST_F(Behavior, GameDataFallsBackToTheGlobalAssetOnlyWhenItIsAGameData) {
  Spawner& spawner = MakeSpawner();
  EXPECT_EQ(spawner.gameData(), nullptr);
  EXPECT_EQ(spawner.gameInstance(), nullptr);
  // This asset becomes the global one but has the base type, so the lookup has to check the type
  // and give null.
  BaseGameData* plain = Object::Create<BaseGameData>("plain");
  EXPECT_EQ(spawner.gameData(), nullptr) << "the global asset is no GameData";
  Object::DestroyImmediate(plain);
  GameData& global = MakeGameData();
  EXPECT_EQ(spawner.gameData(), &global);
  EXPECT_EQ(spawner.gameInstance(), global.gameInstance);
  // The fallback is looked up on demand and not stored, so the field stays empty and an asset
  // assigned later takes precedence.
  EXPECT_FALSE(spawner.gameDataAsset.Exists()) << "never written";
  GameData* own = Object::Create<GameData>("own");
  spawner.gameDataAsset = own;
  EXPECT_EQ(spawner.gameData(), own);

  Spawner& fresh = MakeSpawner();
  // Unlike the lookup above, Reset writes the global asset into the field.
  fresh.Reset();
  EXPECT_EQ(fresh.gameDataAsset.Get(), &global) << "the editor-reset hook fills an empty field";
}

TEST_F(Behavior, DestroyGoesToThePoolOrTheEngine) {
  Spawner& spawner = MakeSpawner();
  GameObject* original = MakeTemplate("shard", true);
  GameObject* copy = spawner.Instantiate(original);
  spawner.Destroy(copy);
  // A returned copy is inactive but alive, which is what lets the pool hand it out again.
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_FALSE(copy->IsDestroyPending());

  GameObject* holder = GameObject::Create("holder");
  const engine::Handle<HookCounter> component(holder->AddComponent<HookCounter>());
  spawner.Destroy(component.Get());
  // The engine removes the component as the frame is processed, so its absence can be checked only
  // after a step.
  Step();
  EXPECT_FALSE(component.Exists());
  EXPECT_TRUE(engine::Handle<GameObject>(holder).Exists()) << "only the component goes";

  const engine::Handle<GameObject> plain(GameObject::Create("plain"));
  spawner.Destroy(plain.Get(), 0.5f);
  // One step reaches 0.25 s of the 0.5 s delay; the two after it reach 0.75 s, past the end.
  Step(1, 0.25);
  EXPECT_TRUE(plain.Exists());
  Step(2, 0.25);
  EXPECT_FALSE(plain.Exists()) << "the engine's own delayed destroy";
}

TEST_F(Behavior, DelayedReturnsWaitScaledTimeOnTheRoutineHost) {
  MakeGameData();
  Spawner& spawner = MakeSpawner();
  GameObject* original = MakeTemplate("bubble", true);
  GameObject* now = spawner.Instantiate(original);
  spawner.Destroy(now, 0.0f);
  EXPECT_FALSE(now->ActiveSelf()) << "a delay of exactly 0 returns at once";

  GameObject* later = spawner.Instantiate(original);
  engine->GetTime().SetTimeScale(0.5);
  spawner.Destroy(later, 2.0f);
  Object::DestroyImmediate(&spawner.GetGameObject());  // the routine is not tied to its asker
  Step(15, 0.25);                                      // 3.75 s real, 1.875 s game time
  EXPECT_TRUE(later->ActiveSelf());
  // Now 17 steps have passed: 4.25 s real time, or 2.125 s of game time, just over the 2 s asked
  // for.
  Step(2, 0.25);
  EXPECT_FALSE(later->ActiveSelf()) << "2 s of game time at scale 0.5 is 4 s of real time";

  engine->GetTime().SetTimeScale(0.0);
  Spawner& other = MakeSpawner();
  GameObject* frozen = other.Instantiate(original);
  other.Destroy(frozen, 0.1f);
  // These steps make 5 s of real time but add no game time, so even a 0.1 s wait does not end.
  Step(20, 0.25);
  EXPECT_TRUE(frozen->ActiveSelf()) << "a time scale of 0 holds the wait";
}

// A pending return is bound to the object and not to one use of it: neither an immediate return
// nor a new handout cancels it. Callers that reuse copies must expect the older wait to take
// effect.
TEST_F(Behavior, AnOlderDelayedReturnReachesACopyHandedOutAgain) {
  MakeGameData();
  Spawner& spawner = MakeSpawner();
  GameObject* original = MakeTemplate("reuse", true);
  GameObject* copy = spawner.Instantiate(original);
  spawner.Destroy(copy, 1.0f);
  spawner.Destroy(copy);
  GameObject* again = spawner.Instantiate(original);
  ASSERT_EQ(again, copy);
  // Thirty frames are 0.5 s of the 1 s wait; 31 more bring it to about 1.02 s.
  Step(30, 1.0 / 60.0);
  EXPECT_TRUE(again->ActiveSelf());
  Step(31, 1.0 / 60.0);
  EXPECT_FALSE(again->ActiveSelf()) << "returned at the end of the older wait, in its new use";

  GameObject* dying = spawner.Instantiate(original);
  spawner.Destroy(dying, 0.5f);
  Object::DestroyImmediate(dying);
  // Forty frames are about 0.67 s, so the 0.5 s wait ends after its copy has been destroyed and
  // must cope with that.
  Step(40, 1.0 / 60.0);
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0) << "a copy destroyed meanwhile is ignored";
}

TEST_F(Behavior, WithoutGameDataADelayedReturnIsDropped) {
  Spawner& spawner = MakeSpawner();
  GameObject* original = MakeTemplate("lost", true);
  GameObject* copy = spawner.Instantiate(original);
  // The wait needs the routine host, and there is none without game data. The request is neither
  // carried out at once nor kept for later.
  spawner.Destroy(copy, 0.5f);
  Step(60);
  EXPECT_TRUE(copy->ActiveSelf()) << "no routine host: the copy stays in use";
  EXPECT_EQ(VeskCoroutiner::Instance(), nullptr);
}

}  // namespace
}  // namespace vesk::testing
