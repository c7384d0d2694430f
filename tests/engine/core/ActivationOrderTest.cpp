// What a waking component sees of its tree: the whole active subtree is
// active before the first hook runs; hooks still run per object, wake then
// enable, parents before children.

#include <functional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine::testing {
namespace {

// A recorder that runs `onWake` after recording its wake.
class Probe : public Recorder {
 public:
  explicit Probe(std::string label_ = {}) : Recorder(std::move(label_)) {}
  std::function<void(Probe&)> onWake;

 protected:
  void Wake() override {
    Recorder::Wake();
    if (onWake) onWake(*this);
  }
};

// root
// ├── a
// │   └── a1
// └── b (inactive by itself)
//     └── b1
// Built under an inactive holder, so nothing wakes until Activate().
class ActivationOrder : public EngineFixture {
 protected:
  ActivationOrder() { Build(); }

  // A fresh tree (the old one stays as it is).
  void Build() {
    holder = GameObject::Create("holder");
    holder->SetActive(false);
    root = Add("root", &holder->GetTransform());
    a = Add("a", &root->GetTransform());
    a1 = Add("a1", &a->GetTransform());
    b = Add("b", &root->GetTransform());
    b->SetActive(false);
    b1 = Add("b1", &b->GetTransform());
  }

  GameObject* Add(const std::string& name, Transform* parent) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform().SetParent(parent);
    object->AddComponent<Probe>(name);
    return object;
  }
  static Probe& ProbeOf(GameObject* object) { return *object->GetComponent<Probe>(); }
  void Activate() { holder->SetActive(true); }

 public:  // for the case tables
  GameObject* holder = nullptr;
  GameObject *root = nullptr, *a = nullptr, *a1 = nullptr, *b = nullptr, *b1 = nullptr;
};

TEST_F(ActivationOrder, AParentsWakeSeesItsActiveSubtreeAndNotTheInactiveChild) {
  Lines seen;
  ProbeOf(root).onWake = [&](Probe& probe) {
    for (Probe* found : probe.GetGameObject().GetComponentsInChildren<Probe>()) seen.push_back(found->label);
    for (GameObject* object : {a, a1, b, b1}) {
      seen.push_back(object->Name() + (object->ActiveInHierarchy() ? " active" : " inactive"));
    }
    seen.push_back(GameObject::Find("a1") == a1 ? "a1 found" : "a1 not found");
  };
  Activate();
  EXPECT_EQ(seen, (Lines{"root", "a", "a1", "a active", "a1 active", "b inactive", "b1 inactive", "a1 found"}));
  EXPECT_EQ(TakeJournal(), (Lines{"root.Wake", "root.OnEnable", "a.Wake", "a.OnEnable", "a1.Wake", "a1.OnEnable"}))
      << "hooks per object, parents first; the inactive child and its child stay unwoken";
  EXPECT_FALSE(ProbeOf(b).IsWoken());
  EXPECT_FALSE(ProbeOf(b1).IsWoken());

  b->SetActive(true);
  EXPECT_EQ(TakeJournal(), (Lines{"b.Wake", "b.OnEnable", "b1.Wake", "b1.OnEnable"}));
}

// A hook that takes part of the tree away: that part gets no later hook of
// the pass and reads as inactive (or gone); the rest goes on.
TEST_F(ActivationOrder, WhatAWakeDeactivatesOrDestroysGetsNoLaterHook) {
  struct Case {
    const char* name;
    std::function<void(ActivationOrder&)> act;
    Lines journal;
    bool aActive;  // as read right after the hook
  };
  const Case cases[] = {
      {"deactivate a child", [](ActivationOrder& t) { t.a->SetActive(false); }, Lines{"root.Wake", "root.OnEnable"},
       false},
      {"deactivate a grandchild", [](ActivationOrder& t) { t.a1->SetActive(false); },
       Lines{"root.Wake", "root.OnEnable", "a.Wake", "a.OnEnable"}, true},
      {"destroy a child now", [](ActivationOrder& t) { Object::DestroyImmediate(t.a); },
       Lines{"root.Wake", "root.OnEnable"}, false},
      {"deactivate itself", [](ActivationOrder& t) { t.root->SetActive(false); }, Lines{"root.Wake"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    const ObjectId aId = a->Id();
    bool aActive = true;
    bool a1Active = true;
    ProbeOf(root).onWake = [&](Probe&) {
      c.act(*this);
      aActive = Object::Exists(aId) && a->ActiveInHierarchy();
      a1Active = Object::Exists(aId) && a1->ActiveInHierarchy();
    };
    Activate();
    EXPECT_EQ(TakeJournal(), c.journal);
    EXPECT_EQ(aActive, c.aActive);
    EXPECT_FALSE(a1Active) << "taken away with its parent or by itself";
  }
}

TEST_F(ActivationOrder, AChildDeactivatedByTheParentsWakeWakesAtItsNextActivation) {
  ProbeOf(root).onWake = [this](Probe&) { a->SetActive(false); };
  Activate();
  TakeJournal();
  EXPECT_FALSE(a->ActiveInHierarchy());
  EXPECT_FALSE(a1->ActiveInHierarchy());
  EXPECT_FALSE(ProbeOf(a1).IsWoken());
  a->SetActive(true);
  EXPECT_EQ(TakeJournal(), (Lines{"a.Wake", "a.OnEnable", "a1.Wake", "a1.OnEnable"}));
}

// A scene made for loading wakes as a whole: an earlier root's wake finds
// the objects of later roots active (not yet woken).
TEST_F(ActivationOrder, AWakingSceneIsActiveThroughoutBeforeItsFirstHook) {
  SceneManager& scenes = SceneManager::Current();
  Scene& scene = scenes.CreateSceneForLoading("loading");
  GameObject* first = GameObject::Create("first", scene);
  auto* probe = first->AddComponent<Probe>("first");
  GameObject* second = GameObject::Create("second", scene);
  GameObject* under = GameObject::Create("under");
  under->GetTransform().SetParent(&second->GetTransform());
  under->AddComponent<Probe>("under");
  Lines seen;
  probe->onWake = [&](Probe&) {
    const auto found = scenes.FindObjectsOfType<Probe>();
    for (Probe* each : found) seen.push_back(each->label + (each->IsWoken() ? " woken" : " asleep"));
  };
  TakeJournal();
  scenes.ActivateSceneObjects(scene);
  EXPECT_EQ(seen, (Lines{"first woken", "under asleep"}));
  EXPECT_EQ(TakeJournal(), (Lines{"first.Wake", "first.OnEnable", "under.Wake", "under.OnEnable"}));
}

}  // namespace
}  // namespace engine::testing
