// Hook order of components and behaviours.

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/HookLists.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine::testing {
namespace {

// A fixed step of 1000 seconds is far beyond the time these tests run, so FixedUpdate stays out of
// their journals.
class Lifecycle : public EngineFixture {
 protected:
  // No fixed steps unless a test asks for them.
  Lifecycle() { engine->GetTime().SetFixedDeltaTime(1000.0); }
};

TEST_F(Lifecycle, WakeAndEnableRunInsideAddComponentStartWaitsForTheFrame) {
  GameObject* object = GameObject::Create("o");
  object->AddComponent<Recorder>("a");
  EXPECT_EQ(TakeJournal(), (Lines{"a.Wake", "a.OnEnable"}));
  Step();
  EXPECT_EQ(TakeJournal(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));
}

// Restores a short step and runs a frame of exactly that length, so one fixed step falls due. It
// comes ahead of Update, and Start must come ahead of both.
TEST_F(Lifecycle, StartRunsBeforeTheFirstFixedStep) {
  engine->GetTime().SetFixedDeltaTime(0.02);
  GameObject::Create("o")->AddComponent<Recorder>("a");
  TakeJournal();
  Step(1, 0.02);
  EXPECT_EQ(TakeJournal(), (Lines{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

// Wake and Start happen once in a component's life, while enable and disable follow its active
// state. Code that must run at each activation belongs in OnEnable.
TEST_F(Lifecycle, ReactivationRunsEnableButNeverWakeAgain) {
  GameObject* object = GameObject::Create("o");
  object->AddComponent<Recorder>("a");
  Step();
  TakeJournal();
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(TakeJournal(), (Lines{"a.OnDisable", "a.OnEnable"}));
  Step();
  EXPECT_EQ(TakeJournal(), (Lines{"a.Update", "a.LateUpdate"})) << "start ran once already";
}

// The child's own flag is on throughout; the parent alone keeps it inactive. Adding a component
// and running a frame therefore record nothing until the parent is activated.
TEST_F(Lifecycle, WakeWaitsUnderAnInactiveParentUntilTheTreeIsActive) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child");
  child->GetTransform().SetParent(&parent->GetTransform());
  child->AddComponent<Recorder>("c");
  Step();
  EXPECT_TRUE(TakeJournal().empty());
  parent->SetActive(true);
  EXPECT_EQ(TakeJournal(), (Lines{"c.Wake", "c.OnEnable"}));
}

TEST_F(Lifecycle, DisabledComponentWakesButGetsNoOtherHookUntilEnabled) {
  GameObject* object = GameObject::Create("o");
  // Switched off first so that the component can be disabled before it wakes. On an active object,
  // AddComponent would have run both Wake and OnEnable before returning.
  object->SetActive(false);
  auto* recorder = object->AddComponent<Recorder>("a");
  recorder->SetEnabled(false);
  object->SetActive(true);
  Step();
  EXPECT_EQ(TakeJournal(), (Lines{"a.Wake"}));
  recorder->SetEnabled(true);
  EXPECT_EQ(TakeJournal(), (Lines{"a.OnEnable"}));
  Step();
  EXPECT_EQ(TakeJournal(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));
}

// The pending start is kept, not lost, while the component is disabled. The frame in between runs
// no Start, and the one after enabling runs it before Update.
TEST_F(Lifecycle, DisabledBeforeItsStartRunsStartsOnlyWhenEnabledAgain) {
  auto* recorder = GameObject::Create("o")->AddComponent<Recorder>("a");
  recorder->SetEnabled(false);
  Step();
  TakeJournal();
  recorder->SetEnabled(true);
  Step();
  EXPECT_EQ(TakeJournal(), (Lines{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

// Deactivates its own object when it wakes, like a camera that starts hidden.
class HidesObjectOnWake : public Behaviour {
 protected:
  void Wake() override { GetGameObject().SetActive(false); }
};

TEST_F(Lifecycle, ComponentsSkippedByASiblingDeactivatingTheObjectWakeOnActivation) {
  GameObject* object = GameObject::Create("o");
  // Inactive while both components are added, so they wake in one pass, with the hiding one first.
  // It ends that pass before "later" is reached.
  object->SetActive(false);
  object->AddComponent<HidesObjectOnWake>();
  object->AddComponent<Recorder>("later");
  object->SetActive(true);
  EXPECT_FALSE(object->ActiveInHierarchy());
  EXPECT_TRUE(TakeJournal().empty());
  // The second activation stays in force, because the hiding component has already woken and does
  // not hide the object again. The skipped one gets its wake now.
  object->SetActive(true);
  EXPECT_EQ(TakeJournal(), (Lines{"later.Wake", "later.OnEnable"}));
}

TEST_F(Lifecycle, DestroyRunsDisableThenRemovalAtTheEndOfTheFrame) {
  GameObject* object = GameObject::Create("o");
  object->AddComponent<Recorder>("a");
  Step();
  TakeJournal();
  // Marks the object and returns without running a hook. The object still gets Update and
  // LateUpdate in the coming frame and is removed when that frame ends.
  Object::Destroy(object);
  EXPECT_TRUE(TakeJournal().empty());
  Step();
  EXPECT_EQ(TakeJournal(), (Lines{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnRemoved"}));
}

// Removal is paired with waking: a component that was never woken has set nothing up in Wake, so
// destroying it runs neither OnDisable nor OnRemoved.
TEST_F(Lifecycle, NeverWokenComponentsGetNoRemovalHook) {
  GameObject* object = GameObject::Create("o");
  object->SetActive(false);
  object->AddComponent<Recorder>("a");
  Object::DestroyImmediate(object);
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheObject) {
  GameObject* object = GameObject::Create("o");
  auto* recorder = object->AddComponent<Recorder>("a");
  Handle<Recorder> handle = recorder;
  Object::DestroyImmediate(recorder);
  EXPECT_FALSE(handle.Exists());
  // The remaining component is the Transform. It cannot be removed by itself, and the attempt
  // below logs an error and leaves the object alive.
  EXPECT_EQ(object->ComponentCount(), 1u);
  EXPECT_EQ(TakeJournal(), (Lines{"a.Wake", "a.OnEnable", "a.OnDisable", "a.OnRemoved"}));
  Object::DestroyImmediate(&object->GetTransform());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "A Transform cannot be destroyed; destroy its game object instead"));
  EXPECT_TRUE(Object::Exists(object));
}

class Thrower : public Behaviour {
 protected:
  void Update() override { throw std::runtime_error("boom in update"); }
};

TEST_F(Lifecycle, AnExceptionEscapingAHookIsLoggedAndTheFrameGoesOn) {
  GameObject* object = GameObject::Create("o");
  auto* thrower = object->AddComponent<Thrower>();
  // Added after the thrower, so its Update comes later in the walk and shows that the exception
  // did not cut the walk short.
  object->AddComponent<Recorder>("after");
  Step();
  EXPECT_EQ(log.Count(LogLevel::Error, "boom in update"), 1);
  // The log entry carries the failing component as its context, so an error can be traced to the
  // instance and not just to its message.
  EXPECT_EQ(log.Entries().back().context, thrower);
  EXPECT_EQ(TakeJournal(), (Lines{"after.Wake", "after.OnEnable", "after.Start", "after.Update", "after.LateUpdate"}));
}

// In its update, destroys a victim at once and adds a newcomer.
class Meddler : public Behaviour {
 public:
  Behaviour* victim = nullptr;

 protected:
  // The victim comes later in the same walk, so destroying it here tests an entry that the walk
  // has not reached. The pointer is cleared so that the next frame neither uses the dead component
  // nor adds a second newcomer.
  void Update() override {
    if (victim) {
      Object::DestroyImmediate(victim);
      victim = nullptr;
      GetGameObject().AddComponent<Recorder>("newcomer");
    }
  }
};

TEST_F(Lifecycle, TheUpdateWalkToleratesComponentsRemovedAndAddedDuringIt) {
  GameObject* object = GameObject::Create("o");
  auto* meddler = object->AddComponent<Meddler>();
  auto* victim = object->AddComponent<Recorder>("victim");
  meddler->victim = victim;
  TakeJournal();
  Step();
  // The victim has its Start because starts run before the updates. The newcomer wakes inside
  // AddComponent but joins too late for this Update walk; its Start comes just before LateUpdate.
  EXPECT_EQ(TakeJournal(), (Lines{"victim.Start", "victim.OnDisable", "victim.OnRemoved", "newcomer.Wake",
                                  "newcomer.OnEnable", "newcomer.Start", "newcomer.LateUpdate"}))
      << "the victim gets no update after its end; the newcomer starts before its first hook";
  Step();
  EXPECT_EQ(TakeJournal(), (Lines{"newcomer.Update", "newcomer.LateUpdate"}));
}

// Makes a new object from its removal hook, as a lazily made singleton might.
class Respawner : public Behaviour {
 protected:
  // The limit ends the chain: the first removal makes a second object, the second makes a third,
  // and the third makes none. Without it, teardown would keep getting new objects to remove.
  void OnRemoved() override {
    if (++removals < 3) GameObject::Create("respawned")->AddComponent<Respawner>();
  }

 public:
  // Static, because the count must carry over from one dying instance to the next and be readable
  // after the engine is gone. The test sets it to 0 first.
  static inline int removals = 0;
};

TEST_F(Lifecycle, TeardownAlsoEndsObjectsMadeByRemovalHooks) {
  Respawner::removals = 0;
  GameObject::Create("first")->AddComponent<Respawner>();
  // Destroying the engine must repeat its clean-up until no objects are left; a single pass over
  // the objects present at the start would count just 1.
  engine.reset();
  EXPECT_EQ(Respawner::removals, 3) << "each object made during teardown gets its removal hook too";
}

// Tries to rescue its first child from its own dying tree.
class Rescuer : public Behaviour {
 protected:
  // Runs while the parent is being destroyed, with the child still attached, so the index 0 is
  // valid. The move to the root is refused with a logged error.
  void OnRemoved() override { GetTransform().GetChild(0)->SetParent(nullptr); }
};

TEST_F(Lifecycle, ADyingTreeKeepsItsShapeWhileItsRemovalHooksRun) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  child->GetTransform().SetParent(&parent->GetTransform());
  parent->AddComponent<Rescuer>();
  Handle<GameObject> childHandle = child;
  Object::DestroyImmediate(parent);
  EXPECT_FALSE(childHandle.Exists());
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "An object that is being destroyed cannot change its parent or take children"));
  // Had the move been allowed, the child would have survived as a root object. An empty root list
  // shows that neither the child nor the parent is left.
  EXPECT_TRUE(engine->Scenes().ActiveScene().RootObjects().empty());
}

// Overrides no hook at all, so it has no reason to stay in a per-frame list.
class Quiet : public Behaviour {};

// Both behaviours are on one object, yet one Update entry remains. The thrower keeps its place
// although its hook fails in each frame, and neither class overrides LateUpdate, so that list is
// empty.
TEST_F(Lifecycle, BehavioursWithoutFrameHooksLeaveTheHookLists) {
  GameObject* object = GameObject::Create("o");
  object->AddComponent<Quiet>();
  object->AddComponent<Thrower>();
  Step(2);
  EXPECT_EQ(engine->Hooks().Count(HookKind::Update), 1u) << "only the thrower overrides Update";
  EXPECT_EQ(engine->Hooks().Count(HookKind::LateUpdate), 0u);
}

}  // namespace
}  // namespace engine::testing
