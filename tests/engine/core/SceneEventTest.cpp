// Scene-bound events: the designer-bound calls (a field kind of their own,
// copied with reference redirection) and the callbacks added at run time.

#include <any>
#include <string>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine::testing {
namespace {

// Answers the scene message "Ring" by writing "<label>:Ring" into `heard`.
class Bell : public Behaviour {
 public:
  // The handler is registered in the constructor, so a bell answers as soon as it is added,
  // without depending on Wake. It captures `this` and reads the label at call time, so a later
  // change of label shows in the output.
  explicit Bell(std::string label_ = {}) : label(std::move(label_)) {
    RegisterMessage("Ring", [this](const std::any&) {
      if (heard) heard->push_back(label + ":Ring");
    });
  }
  // Shared by all bells and null outside the fixture's lifetime, which is why the handler checks
  // it before writing.
  static inline std::vector<std::string>* heard = nullptr;
  std::string label;
  static void DeclareFields(FieldListBuilder& f) {
    Behaviour::DeclareFields(f);
    f.Add("label", &Bell::label);
  }
};

class Ringer : public Behaviour {
 public:
  SceneEvent onRing;
  static void DeclareFields(FieldListBuilder& f) {
    Behaviour::DeclareFields(f);
    f.Add("onRing", &Ringer::onRing);
  }
};

// Lends its own vector to the bells and takes the pointer back in the destructor, so that no bell
// can write into a vector of a finished test.
class SceneEvents : public EngineFixture {
 protected:
  SceneEvents() { Bell::heard = &heard; }
  ~SceneEvents() override { Bell::heard = nullptr; }
  std::vector<std::string> heard;
};

// A plain TEST without the engine fixture: field lists are built from the type alone and need no
// running engine.
TEST(SceneEventFields, AreOfThePersistentCallsKindDescribedAsCallRecords) {
  const Field* field = FieldListOf<Ringer>().Find("onRing");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->Kind(), FieldKind::PersistentCalls);
  ASSERT_NE(field->Element(), nullptr);
  ASSERT_EQ(field->Element()->Kind(), FieldKind::Record);
  EXPECT_EQ(field->Element()->Record()->Find("target")->Kind(), FieldKind::ObjectRef);
  EXPECT_EQ(field->Element()->Record()->Find("handler")->Kind(), FieldKind::Text);
}

TEST_F(SceneEvents, BoundCallsRunFirstOnTheirTargetThenRuntimeCallbacks) {
  GameObject* tower = GameObject::Create("tower");
  auto* big = tower->AddComponent<Bell>("big");
  auto* small = tower->AddComponent<Bell>("small");
  auto* muted = tower->AddComponent<Bell>("muted");
  muted->SetEnabled(false);
  GameObject* shed = GameObject::Create("shed");
  shed->AddComponent<Bell>("shed");
  shed->SetActive(false);
  GameObject* gone = GameObject::Create("gone");
  gone->AddComponent<Bell>("gone");

  SceneEvent event;
  // Added before the bound calls on purpose: it must still come last in the result.
  event.Add([this] { heard.push_back("runtime"); });
  event.AddPersistentCall(tower, "Ring");    // every enabled component of the object
  event.AddPersistentCall(small, "Ring");    // that component alone
  event.AddPersistentCall(muted, "Ring");    // a component target is called even when disabled
  event.AddPersistentCall(shed, "Ring");     // an inactive object receives nothing
  event.AddPersistentCall(gone, "Ring");     // destroyed below: skipped
  event.AddPersistentCall(big, "Unknown");   // nobody answers: no error
  event.AddPersistentCall(nullptr, "Ring");  // no target: skipped
  Object::DestroyImmediate(gone);
  event.Invoke();
  // The call on the tower reaches big and small but passes over the disabled muted. The calls on
  // small and on muted then add one line each, which is why small appears twice.
  EXPECT_EQ(heard, (std::vector<std::string>{"big:Ring", "small:Ring", "small:Ring", "muted:Ring", "runtime"}));
  // Invoke skips calls with a missing or destroyed target but does not remove them, so all seven
  // are still counted.
  EXPECT_EQ(event.PersistentCount(), 7u);
  EXPECT_EQ(event.Count(), 1u);
  EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(SceneEvents, ACopyTakesTheBoundCallsRedirectedIntoTheTreeButNotTheRuntimeCallbacks) {
  GameObject* outside = GameObject::Create("outside");
  outside->AddComponent<Bell>("outside");
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child");
  child->GetTransform().SetParent(&root->GetTransform());
  auto* childBell = child->AddComponent<Bell>("original");
  auto* ringer = root->AddComponent<Ringer>();
  // One target lies inside the tree to be copied and one outside it. The copy must point the first
  // at its own child and leave the second on the shared object.
  ringer->onRing.AddPersistentCall(childBell, "Ring");
  ringer->onRing.AddPersistentCall(outside, "Ring");
  ringer->onRing.Add([this] { heard.push_back("runtime"); });

  GameObject* copy = GameObject::Instantiate(*root);
  ASSERT_NE(copy, nullptr);
  auto* copyRinger = copy->GetComponent<Ringer>();
  auto* copyBell = copy->GetTransform().GetChild(0)->GetGameObject().GetComponent<Bell>();
  // The copied bell starts with the label "original"; renaming it makes the two bells
  // distinguishable in what is heard.
  copyBell->label = "copy";
  ASSERT_EQ(copyRinger->onRing.PersistentCount(), 2u);
  EXPECT_EQ(copyRinger->onRing.PersistentCalls()[0].target.Get(), copyBell);
  EXPECT_EQ(copyRinger->onRing.PersistentCalls()[1].target.Get(), outside);
  // The run-time callback captures this test and is not a field value, so the copy starts without
  // it.
  EXPECT_EQ(copyRinger->onRing.Count(), 0u);
  copyRinger->onRing.Invoke();
  EXPECT_EQ(heard, (std::vector<std::string>{"copy:Ring", "outside:Ring"}));

  heard.clear();
  ringer->onRing.Invoke();
  EXPECT_EQ(heard, (std::vector<std::string>{"original:Ring", "outside:Ring", "runtime"}))
      << "the original keeps its own calls";
}

}  // namespace
}  // namespace engine::testing
