/*
 * Drives the object pool through its static calls and then reads its public lists to see where the
 * copies went. A template's pool is found through a table from the template's id to an index in
 * objectPools, and the pool splits its copies into a free list, pool, and a list of those handed
 * out, used. Instantiate takes from the free list or makes a copy, and Destroy parks the copy and
 * puts it back. The tests follow that cycle through creation, reuse, parking and hooks, then
 * through placed and second pools, lost markers, destroyed copies, null input and quitting.
 */
#include "framework/ObjectPooler.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/framework/FrameworkFixture.h"

namespace vesk::testing {
namespace {

using engine::GameObject;
using engine::Object;
using engine::Quaternion;
using engine::Vector3;

class Pool : public FrameworkFixture {
 protected:
  // The lookup uses at(), which throws for a template that has no pool yet, so a first handout,
  // AddPool or a placed pool's wake must come before this call. The result is a reference into
  // objectPools, so don't hold it across a call that may add a pool.
  ObjectPooler::ObjectPool& PoolOf(Object* original) {
    ObjectPooler* pooler = ObjectPooler::Instance();
    return pooler->objectPools[pooler->pooledObjectsTable.at(original->Id())];
  }
  // Free plus handed-out copies. Moving a copy between the two lists leaves the sum alone, so a
  // rise means that a new copy was made.
  std::size_t CopiesOf(Object* original) {
    const ObjectPooler::ObjectPool& pool = PoolOf(original);
    return pool.pool.size() + pool.used.size();
  }
  // The cast yields null both for a null result and for an object that isn't a GameObject, so a
  // test can check for either failure with one null check.
  GameObject* HandOut(Object* original, engine::Transform* parent = nullptr) {
    return dynamic_cast<GameObject*>(ObjectPooler::Instantiate(original, Vector3(0, 1, 0), Quaternion::identity, parent));
  }
};

// An amount of 5 makes five copies at the first handout and leaves four free. Amounts of 0 and -3
// still make one, since the handout itself needs a copy, and leave none free.
TEST_F(Pool, TheTemplatesAmountCountsOnlyWhenItsPoolIsCreated) {
  struct Case {
    int amount;
    std::size_t madeByFirstHandout;
  };
  const Case cases[] = {{5, 5}, {1, 1}, {0, 1}, {-3, 1}};
  for (const Case& c : cases) {
    GameObject* original = MakeTemplate("amount" + std::to_string(c.amount), true, c.amount);
    std::vector<GameObject*> out{HandOut(original)};
    EXPECT_EQ(CopiesOf(original), c.madeByFirstHandout) << "amount " << c.amount;
    EXPECT_EQ(PoolOf(original).pool.size(), c.madeByFirstHandout - 1) << "amount " << c.amount;
    EXPECT_TRUE(PoolOf(original).addedAtRuntime);
    // Use up the free copies, then every handout makes exactly one more.
    for (std::size_t i = 1; i < c.madeByFirstHandout; ++i) out.push_back(HandOut(original));
    EXPECT_EQ(CopiesOf(original), c.madeByFirstHandout);
    // The free list is empty from here on, so the sum goes up by one for each of the next two
    // handouts, for example 5, 6, 7. The template's amount isn't applied again as a batch.
    out.push_back(HandOut(original));
    EXPECT_EQ(CopiesOf(original), c.madeByFirstHandout + 1);
    out.push_back(HandOut(original));
    EXPECT_EQ(CopiesOf(original), c.madeByFirstHandout + 2);
    for (GameObject* copy : out) ASSERT_NE(copy, nullptr);
  }
}

// With an amount of 3 the three handouts empty the free list, so its later order comes from the
// returns alone. They go back as b, c, a; a last-in-first-out list would give a first.
TEST_F(Pool, FreeCopiesAreReusedFirstInFirstOut) {
  GameObject* original = MakeTemplate("bubble", true, 3);
  GameObject* a = HandOut(original);
  GameObject* b = HandOut(original);
  GameObject* c = HandOut(original);
  ObjectPooler::Destroy(b);
  ObjectPooler::Destroy(c);
  ObjectPooler::Destroy(a);
  EXPECT_EQ(HandOut(original), b);
  EXPECT_EQ(HandOut(original), c);
  EXPECT_EQ(HandOut(original), a);
  EXPECT_EQ(CopiesOf(original), 3u);
}

TEST_F(Pool, ParkedCopiesAreInactiveUnderPoolParentAtLocalZeroWithTheirScale) {
  GameObject* original = MakeTemplate("coin", true);
  GameObject* parent = GameObject::Create("parent");
  // The parent's scale tells the two ways of reparenting apart. A local scale of 0.5 under a scale
  // of 3 is 1.5 in the world, so a move that kept the world scale would not leave 0.5 under an
  // unscaled parent.
  parent->GetTransform().SetLocalScale({3, 3, 3});
  GameObject* copy = HandOut(original, &parent->GetTransform());
  copy->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
  ObjectPooler::Destroy(copy);

  ObjectPooler* pooler = ObjectPooler::Instance();
  engine::Transform& parking = copy->GetTransform();
  ASSERT_NE(parking.Parent(), nullptr);
  EXPECT_EQ(parking.Parent()->GetGameObject().Name(), "PoolParent");
  EXPECT_EQ(parking.Parent(), pooler->poolParent.Get());
  EXPECT_EQ(parking.Parent()->Parent(), &pooler->GetTransform());
  EXPECT_FALSE(parking.Parent()->GetGameObject().ActiveSelf());
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(parking.LocalPosition(), Vector3::zero);
  // A parked copy holds the all-zero quaternion, not the identity, whose w is 1. The handout must
  // therefore set a rotation before the copy is used.
  const Quaternion rotation = parking.LocalRotation();
  EXPECT_EQ(rotation.x, 0.0f);
  EXPECT_EQ(rotation.y, 0.0f);
  EXPECT_EQ(rotation.z, 0.0f);
  EXPECT_EQ(rotation.w, 0.0f);
  EXPECT_EQ(parking.LocalScale(), Vector3(0.5f, 0.5f, 0.5f)) << "the local scale is kept";
  ASSERT_NE(copy->GetComponent<PooledObject>(), nullptr);
  EXPECT_EQ(copy->GetComponent<PooledObject>()->original.Get(), original);
  EXPECT_EQ(PoolOf(original).pool.size(), 1u);
  EXPECT_TRUE(PoolOf(original).used.empty());

  // The pool lives in the kept scene under the name "ObjectPooler".
  EXPECT_EQ(pooler->GetGameObject().Name(), "ObjectPooler");
  EXPECT_TRUE(pooler->GetGameObject().GetScene()->IsKeptScene());
}

TEST_F(Pool, AHandoutWithoutParentEndsActiveAtTheRootOfTheActiveScene) {
  GameObject* original = MakeTemplate("spark", true);
  engine::Scene& level = engine::SceneManager::Current().CreateScene("Level", "Levels/Level");
  // The pool itself lives in the kept scene, so making another scene active shows that the copy
  // leaves the pool's scene when it is handed out without a parent.
  engine::SceneManager::Current().SetActiveScene(level);
  GameObject* copy = dynamic_cast<GameObject*>(
      ObjectPooler::Instantiate(original, Vector3(4, 5, 6), Quaternion::Euler(0, 90, 0)));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->ActiveInHierarchy());
  EXPECT_EQ(copy->GetTransform().Parent(), nullptr);
  EXPECT_EQ(copy->GetScene(), &level);
  EXPECT_EQ(copy->GetTransform().Position(), Vector3(4, 5, 6));
  EXPECT_EQ(copy->GetTransform().LocalScale(), Vector3(2, 2, 2)) << "the template's local scale";
  EXPECT_EQ(copy->Name(), "spark");
}

TEST_F(Pool, FirstHandoutWakesOnceAndEnablesAsItsParentAllows) {
  struct Case {
    const char* name;
    bool withParent;
    bool parentActive;
    int wakes;
    int enables;
    int disables;
  };
  // Made under the inactive parking object, a copy first wakes when it is
  // handed out; made under an active parent, it wakes at once, is parked and
  // enabled again at the handout.
  const Case cases[] = {
      {"no parent", false, false, 1, 1, 0},
      {"active parent", true, true, 1, 2, 1},
      {"inactive parent", true, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // A new template per case means a new pool, so the handout below is the first one and really
    // makes its copy.
    GameObject* original = MakeTemplate(c.name, true);
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(c.parentActive);
    GameObject* copy = HandOut(original, c.withParent ? &parent->GetTransform() : nullptr);
    ASSERT_NE(copy, nullptr) << c.name;
    const HookCounter* counter = copy->GetComponent<HookCounter>();
    EXPECT_EQ(counter->wakes, c.wakes) << c.name;
    EXPECT_EQ(counter->enables, c.enables) << c.name;
    EXPECT_EQ(counter->disables, c.disables) << c.name;
    EXPECT_TRUE(copy->ActiveSelf()) << c.name;
    // Under an inactive parent the copy is active itself but not in the hierarchy, so its hooks
    // wait. Activating the parent then runs the wake and the enable once each.
    if (!c.parentActive && c.withParent) {
      parent->SetActive(true);
      EXPECT_EQ(counter->wakes, 1) << c.name;
      EXPECT_EQ(counter->enables, 1) << c.name;
    }
    const HookCounter* templateCounter = original->GetComponent<HookCounter>();
    EXPECT_EQ(templateCounter->wakes, 0) << "the template itself never wakes";
  }
}

TEST_F(Pool, ScenePoolsAreFilledWhenThePoolWakes) {
  GameObject* original = MakeTemplate("tile", false);
  GameObject* gone = MakeTemplate("gone", false);
  GameObject* holder = GameObject::Create("scene pool");
  // The holder stays inactive while the entries are set up, because adding the component to an
  // active object would wake the pool with an empty list.
  holder->SetActive(false);
  auto* pooler = holder->AddComponent<ObjectPooler>();
  ObjectPooler::ObjectPool entry;
  entry.obj = original;
  entry.initialAmount = 3;
  ObjectPooler::ObjectPool missing;
  missing.initialAmount = 2;
  ObjectPooler::ObjectPool destroyed;
  destroyed.obj = gone;
  ObjectPooler::ObjectPool duplicate;
  duplicate.obj = original;
  duplicate.initialAmount = 4;
  pooler->objectPools = {missing, entry, destroyed, duplicate};
  Object::DestroyImmediate(gone);
  // Waking the pool drops the entry with no template and the one whose template was just
  // destroyed. The two left move to indexes 0 and 1. The duplicate stays in the list but gets no
  // copies, so there are 3 in total and not 7.
  holder->SetActive(true);

  EXPECT_EQ(ObjectPooler::Instance(), pooler);
  ASSERT_EQ(pooler->objectPools.size(), 2u) << "entries without a template are removed";
  EXPECT_EQ(pooler->objectPools[0].pool.size(), 3u);
  EXPECT_TRUE(pooler->objectPools[1].pool.empty()) << "the first entry for a template serves";
  EXPECT_EQ(CopiesOf(original), 3u);
  EXPECT_TRUE(ObjectPooler::IsPooledObject(original)) << "pooled through the table, with no marker";

  std::vector<GameObject*> out;
  for (int i = 0; i < 4; ++i) out.push_back(HandOut(original));
  EXPECT_EQ(CopiesOf(original), 4u) << "the fourth simultaneous handout makes one copy";
  for (GameObject* copy : out) EXPECT_TRUE(copy->ActiveInHierarchy());
  EXPECT_FALSE(holder->GetScene()->IsKeptScene()) << "a placed pool lives with its scene";
}

TEST_F(Pool, ASecondPoolDestroysItsOwnObjectAndTheFirstKeepsServing) {
  GameObject* original = MakeTemplate("leaf", true);
  // The first pool must exist before the second is added, since the one that is already there
  // wins.
  ObjectPooler* first = ObjectPooler::Instance();
  GameObject* second = GameObject::Create("second pool");
  const engine::Handle<GameObject> secondHandle(second);
  second->AddComponent<ObjectPooler>();
  // The destruction is only pending at this point and takes effect in the next frame. The handle
  // is checked after that step because the raw pointer would then dangle.
  EXPECT_TRUE(second->IsDestroyPending());
  Step();
  EXPECT_FALSE(secondHandle.Exists());
  EXPECT_EQ(ObjectPooler::Instance(), first);
  EXPECT_NE(HandOut(original), nullptr);
}

TEST_F(Pool, TakingBackFollowsTheMarkerThenTheUsedLists) {
  GameObject* original = MakeTemplate("shell", true);
  GameObject* copy = HandOut(original);
  ObjectPooler::Destroy(copy);
  ObjectPooler::Destroy(copy);
  EXPECT_EQ(PoolOf(original).pool.size(), 1u) << "a second return changes nothing";

  // A copy entered in the free list while in use is only entered, not moved.
  GameObject* inUse = HandOut(original);
  EXPECT_EQ(inUse, copy);
  // Clearing the list leaves a marked copy that neither list holds. Its marker still leads to the
  // pool, which adds it to the free list but doesn't deactivate it.
  PoolOf(original).used.clear();
  ObjectPooler::Destroy(inUse);
  EXPECT_TRUE(inUse->ActiveSelf());
  EXPECT_EQ(PoolOf(original).pool.size(), 1u);

  // No marker: found through the used lists.
  GameObject* unmarked = MakeTemplate("unmarked", false);
  ObjectPooler::AddPool(unmarked);
  GameObject* plain = HandOut(unmarked);
  // The marker has to go at once, not at the end of the frame, so that the calls below can find
  // the copy through the used lists alone.
  Object::DestroyImmediate(plain->GetComponent<PooledObject>());
  EXPECT_TRUE(ObjectPooler::IsPooledObjectInstance(plain));
  ObjectPooler::Destroy(plain);
  EXPECT_FALSE(plain->ActiveSelf());
  EXPECT_EQ(PoolOf(unmarked).pool.size(), 1u);

  // No copy at all: the engine destroys it at the end of the frame.
  GameObject* stranger = GameObject::Create("stranger");
  const engine::Handle<GameObject> strangerHandle(stranger);
  EXPECT_FALSE(ObjectPooler::IsPooledObjectInstance(stranger));
  ObjectPooler::Destroy(stranger);
  Step();
  EXPECT_FALSE(strangerHandle.Exists());
  // A null argument is accepted; the test passes as long as the call returns.
  ObjectPooler::Destroy(nullptr);
}

TEST_F(Pool, AHandoutNeverReturnsACopyThatWasDestroyedWhileParked) {
  GameObject* original = MakeTemplate("drop", true, 2);
  GameObject* first = HandOut(original);
  ObjectPooler::Destroy(first);
  // Both free copies die, as with a scene unload.
  for (const auto& entry : std::vector(PoolOf(original).pool)) Object::DestroyImmediate(entry.Get());
  // The free list holds two entries, both for destroyed objects. The handout has to pass over both
  // and make a new copy, which leaves the free list empty and one copy in use.
  GameObject* next = HandOut(original);
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->IsDestroyPending());
  EXPECT_TRUE(PoolOf(original).pool.empty()) << "the destroyed entries were dropped";
  EXPECT_EQ(PoolOf(original).used.size(), 1u);
}

// A null template gives a null result and one logged error, not an exception that reaches the
// caller.
TEST_F(Pool, NullTemplatesAreRefused) {
  EXPECT_EQ(ObjectPooler::Instantiate(nullptr, Vector3::zero, Quaternion::identity), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "ArgumentException: The Object you want to instantiate is null"), 1);
  EXPECT_FALSE(ObjectPooler::IsPooledObject(nullptr));
  EXPECT_FALSE(ObjectPooler::IsPooledObjectInstance(nullptr));
}

TEST_F(Pool, FromTheQuitNoticeOnNothingIsAPooledCopy) {
  GameObject* original = nullptr;
  GameObject* copy = nullptr;
  engine->Boot("Main", "Scenes/Main", [&](engine::Scene&) {});
  original = MakeTemplate("late", true);
  copy = HandOut(original);
  Spawner& spawner = MakeSpawner();
  // Both flags start at the opposite of the expected value, so the test also fails if the quit
  // notice never runs the callback.
  bool wasInstance = true;
  bool destroyPending = false;
  engine->App().Quitting().Add([&] {
    wasInstance = ObjectPooler::IsPooledObjectInstance(copy);
    // The copy is marked and in use, which would normally send it back to the free list. Once
    // quitting has begun it is destroyed as a plain object instead, so it is pending and the free
    // list stays empty.
    spawner.Destroy(copy);
    destroyPending = copy->IsDestroyPending();
    EXPECT_EQ(PoolOf(original).pool.size(), 0u) << "not parked";
  });
  engine->App().Quit();
  EXPECT_FALSE(wasInstance);
  EXPECT_TRUE(destroyPending);
  EXPECT_TRUE(ObjectPooler::IsQuitting());
}

}  // namespace
}  // namespace vesk::testing
