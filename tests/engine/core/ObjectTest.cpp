/*
 * Pins down object lifetime as seen through handles and ids. An object is created, a handle or id
 * is taken from it, and the object is then destroyed at once, at the end of the frame or after a
 * scaled delay. The handle must report the change by itself, since the raw pointer dangles from
 * then on. Frames advance through the fixture's Step, so a queued destruction shows no effect
 * until Step has run.
 */
#include "engine/core/Handle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Time.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine::testing {
namespace {

class Handles : public EngineFixture {};

TEST_F(Handles, NoneAliveAndDestroyedAreDistinctStates) {
  Handle<GameObject> none;
  EXPECT_TRUE(none.IsNone());
  EXPECT_FALSE(none.Exists());
  EXPECT_TRUE(none == nullptr);

  GameObject* object = GameObject::Create("a");
  Handle<GameObject> handle = object;
  EXPECT_FALSE(handle.IsNone());
  EXPECT_TRUE(handle.Exists());
  EXPECT_EQ(handle.Get(), object);

  // Unlike Destroy, this takes effect inside the call, so the handle can be checked without a Step
  // in between.
  Object::DestroyImmediate(object);
  EXPECT_FALSE(handle.IsNone()) << "a destroyed object's handle is not a never-set one";
  EXPECT_FALSE(handle.Exists());
  EXPECT_TRUE(handle == nullptr);
  EXPECT_TRUE(handle == none) << "every handle without a live object compares equal";
  EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(Handles, DestroyTakesEffectAtTheEndOfTheFrameNotBefore) {
  GameObject* object = GameObject::Create("doomed");
  Handle<GameObject> handle = object;
  Handle<Transform> transform = &object->GetTransform();
  Object::Destroy(object);
  EXPECT_TRUE(handle.Exists()) << "still usable until the frame ends";
  EXPECT_TRUE(object->IsDestroyPending());
  Step();
  EXPECT_FALSE(handle.Exists());
  EXPECT_FALSE(transform.Exists()) << "the object's components go with it";
  EXPECT_FALSE(Object::Exists(handle.Id()));
}

TEST_F(Handles, DelayedDestroyWaitsForScaledTime) {
  GameObject* object = GameObject::Create("later");
  Handle<GameObject> handle = object;
  Object::Destroy(object, 1.0);
  // Half of the 1.0 s delay passes here. The four frames at scale 0 add nothing, and the last
  // frame adds the other 0.5 s, which ends the wait.
  Step(1, 0.5);
  EXPECT_TRUE(handle.Exists());
  engine->GetTime().SetTimeScale(0.0);
  Step(4, 0.5);
  EXPECT_TRUE(handle.Exists()) << "time scale 0 holds a scaled delay";
  engine->GetTime().SetTimeScale(1.0);
  Step(1, 0.5);
  EXPECT_FALSE(handle.Exists());
}

TEST_F(Handles, ReusedSlotsNeverResolveOldIdsAndInstanceIdsAreUnique) {
  GameObject* first = GameObject::Create("first");
  // Both ids are copied out before the destruction, because `first` can't be read after it.
  const ObjectId oldId = first->Id();
  const int oldInstance = first->InstanceId();
  Object::DestroyImmediate(first);
  GameObject* second = GameObject::Create("second");
  EXPECT_EQ(second->Id().index, oldId.index) << "the slot is reused";
  EXPECT_EQ(Object::Resolve(oldId), nullptr);
  EXPECT_NE(second->InstanceId(), oldInstance);
  EXPECT_EQ(ObjectId::FromPacked(second->Id().Packed()), second->Id());
}

class Tuning : public Object {
 public:
  explicit Tuning(std::string name) : Object(std::move(name)) {}
};

TEST_F(Handles, EngineOwnedAssetsAreFoundInMemoryAndDestroyedLikeObjects) {
  Tuning* easy = Object::Create<Tuning>("Easy");
  Object::Create<Tuning>("Hard");
  GameObject::Create("not an asset");
  const std::vector<Tuning*> found = Object::FindAllObjectsOfType<Tuning>();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], easy) << "creation order";
  Handle<Tuning> handle = easy;
  // The queued destruction needs the Step below to take effect; "Hard" stays alive, hence the
  // single remaining match.
  Object::Destroy(easy);
  Step();
  EXPECT_FALSE(handle.Exists());
  EXPECT_EQ(Object::FindAllObjectsOfType<Tuning>().size(), 1u);
}

TEST_F(Handles, TextFormStartsWithTheName) {
  GameObject* object = GameObject::Create("Diver");
  EXPECT_EQ(object->ToString(), "Diver (GameObject)");
  EXPECT_EQ(object->GetTransform().ToString(), "Diver (Transform)");
}

}  // namespace
}  // namespace engine::testing
