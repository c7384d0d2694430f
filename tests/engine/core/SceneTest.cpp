// Scenes, finders, layers, tags and scene messages.

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine::testing {
namespace {

class Scenes : public EngineFixture {
 protected:
  SceneManager& scenes() { return engine->Scenes(); }
  // The object is first created in the active scene; the parenting then moves it into the parent's
  // scene, so the active scene does not decide where it ends up.
  GameObject* Child(const char* name, GameObject* parent) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform().SetParent(&parent->GetTransform());
    return object;
  }
};

TEST_F(Scenes, NewObjectsGoToTheActiveSceneAndParentingMovesThemBetweenScenes) {
  Scene& main = scenes().CreateScene("Main", "scenes/Main");
  Scene& level = scenes().CreateScene("Level", "scenes/Level");
  EXPECT_EQ(&scenes().ActiveScene(), &main) << "the first loaded scene becomes active";
  EXPECT_TRUE(scenes().SetActiveScene(level));
  GameObject* diver = GameObject::Create("diver");
  EXPECT_EQ(diver->GetScene(), &level);

  // Names its scene explicitly, because Level is the active one and would otherwise receive it.
  GameObject* anchor = GameObject::Create("anchor", main);
  GameObject* hand = Child("hand", diver);
  diver->GetTransform().SetParent(&anchor->GetTransform());
  EXPECT_EQ(diver->GetScene(), &main);
  EXPECT_EQ(hand->GetScene(), &main) << "the whole tree moves";
  diver->GetTransform().SetParent(nullptr);
  EXPECT_EQ(diver->GetScene(), &main) << "becoming a root keeps the scene";
  // A tree that becomes a root is appended behind the existing roots, here after "anchor".
  EXPECT_EQ(main.RootObjects().back(), diver);

  EXPECT_TRUE(scenes().MoveGameObjectToScene(*diver, level));
  EXPECT_EQ(hand->GetScene(), &level);
  // A child belongs to its parent's scene, so moving it alone is refused: the call returns false,
  // logs an error and leaves the object in Level.
  EXPECT_FALSE(scenes().MoveGameObjectToScene(*hand, main));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Only root objects can move to another scene"));
}

TEST_F(Scenes, UnloadDestroysTheScenesObjectsExceptThoseKeptAcrossLoads) {
  Scene& main = scenes().CreateScene("Main");
  Scene& level = scenes().CreateScene("Level");
  GameObject* prop = GameObject::Create("prop", level);
  prop->AddComponent<Recorder>("prop");
  GameObject* keeper = GameObject::Create("keeper", level);
  keeper->AddComponent<Recorder>("keeper");
  // Called on the child, yet it is the whole tree that is kept, as the checks on `keeper` show
  // below.
  scenes().KeepAcrossLoads(*Child("keeperChild", keeper));
  // Drops the lines written while the objects were built, so that the next check sees just what
  // the unload causes.
  TakeJournal();
  Handle<GameObject> propHandle = prop;

  scenes().UnloadScene(level);
  // No line comes from the keeper: moving to the kept scene earlier saved it from being disabled
  // or removed.
  EXPECT_EQ(TakeJournal(), (Lines{"prop.OnDisable", "prop.OnRemoved"}));
  EXPECT_FALSE(propHandle.Exists());
  EXPECT_FALSE(level.IsLoaded());
  EXPECT_TRUE(keeper->GetScene()->IsKeptScene());
  EXPECT_TRUE(keeper->GetScene()->IsLoaded());
  // The kept scene reports itself as loaded but is not counted here; the one scene left is Main.
  EXPECT_EQ(scenes().LoadedSceneCount(), 1u);
  EXPECT_EQ(&scenes().ActiveScene(), &main);
  EXPECT_EQ(FindObjectOfType<Recorder>()->label, "keeper") << "finders see the kept scene";
}

TEST_F(Scenes, FindersWalkLoadedScenesInOrderDepthFirst) {
  Scene& first = scenes().CreateScene("First");
  Scene& second = scenes().CreateScene("Second");
  // Made before "a" although its scene comes second, so a finder that answered in creation order
  // would fail.
  GameObject* b = GameObject::Create("b", second);
  GameObject* a = GameObject::Create("a", first);
  GameObject* a1 = Child("a1", a);
  Child("a1x", a1);
  GameObject* a2 = Child("a2", a);
  a2->SetActive(false);
  // Kept objects are walked after those of the ordinary scenes, so "kept" comes last even though
  // it was made in the first scene.
  scenes().KeepAcrossLoads(*GameObject::Create("kept", first));
  (void)b;

  auto names = [](const std::vector<GameObject*>& objects) {
    Lines result;
    for (GameObject* object : objects) result.push_back(object->Name());
    return result;
  };
  EXPECT_EQ(names(FindObjectsOfType<GameObject>()), (Lines{"a", "a1", "a1x", "b", "kept"}));
  // With inactive objects included, "a2" takes its place in the walk, after the whole subtree of
  // its sibling "a1".
  EXPECT_EQ(names(FindObjectsOfType<GameObject>(true)), (Lines{"a", "a1", "a1x", "a2", "b", "kept"}));
  EXPECT_EQ(GameObject::Find("a2"), nullptr) << "Find sees active objects only";
  EXPECT_EQ(GameObject::Find("a1x")->Name(), "a1x");
  a1->SetTag("Player");
  EXPECT_EQ(GameObject::FindWithTag("Player"), a1);
  EXPECT_TRUE(a->CompareTag("Untagged"));
  EXPECT_EQ(a->GetComponentInChildren<Transform>(true), &a->GetTransform());
}

// Derives from Recorder to show that a lookup by the base type also finds derived components,
// while a lookup by this type leaves plain recorders out.
class Special : public Recorder {
 public:
  using Recorder::Recorder;
};

// Lookups by type read a registry kept as objects are made and go; the
// finders still answer in walk order (scenes, roots, depth first, components
// in order), however the tree was rearranged since the objects were made.
TEST_F(Scenes, FindersByTypeFollowTheWalkAsTheTreeAndTheObjectsChange) {
  Scene& first = scenes().CreateScene("First");
  Scene& second = scenes().CreateScene("Second");
  GameObject* b = GameObject::Create("b", second);
  b->AddComponent<Recorder>("b");
  GameObject* a = GameObject::Create("a", first);
  a->AddComponent<Recorder>("a");
  GameObject* a1 = Child("a1", a);
  a1->AddComponent<Special>("a1");
  auto labels = [](const auto& found) {
    Lines result;
    for (const Recorder* recorder : found) result.push_back(recorder->label);
    return result;
  };
  EXPECT_EQ(labels(FindObjectsOfType<Recorder>()), (Lines{"a", "a1", "b"}));
  EXPECT_EQ(labels(FindObjectsOfType<Special>()), (Lines{"a1"}));

  // Made after the first lookup, then moved in front of older objects.
  GameObject* late = GameObject::Create("late", first);
  // Two recorders on one object must appear in the order in which they were added, with the base
  // and the derived type mixed.
  late->AddComponent<Recorder>("late");
  late->AddComponent<Special>("late2");
  late->GetTransform().SetParent(&a->GetTransform());
  // New children go last, so without this call "late" would be walked after "a1".
  late->GetTransform().SetAsFirstSibling();
  // Added last, but it sits on the parent, so the walk reports it before anything on the children.
  a->AddComponent<Special>("a+");
  GameObject* hidden = Child("hidden", a1);
  hidden->AddComponent<Recorder>("hidden");
  hidden->SetActive(false);
  // The walk takes the components of "a" first, then its children "late" and "a1", and last the
  // second scene. "hidden" is left out as inactive.
  EXPECT_EQ(labels(FindObjectsOfType<Recorder>()), (Lines{"a", "a+", "late", "late2", "a1", "b"}));
  EXPECT_EQ(labels(FindObjectsOfType<Recorder>(true)), (Lines{"a", "a+", "late", "late2", "a1", "hidden", "b"}));
  EXPECT_EQ(FindObjectOfType<Special>()->label, "a+");
  EXPECT_EQ(labels(Object::FindAllObjectsOfType<Recorder>()),
            (Lines{"b", "a", "a1", "late", "late2", "a+", "hidden"}))
      << "every live one in memory, in creation order";

  // Takes both recorders of the object with it at once. The component destroyed in the next line
  // is just queued, which is why a Step follows before the lookups.
  Object::DestroyImmediate(late);
  // Resolves to "a+", the one Special on this object; its plain recorder "a" stays.
  Object::Destroy(a->GetComponent<Special>());
  Step();
  EXPECT_EQ(labels(FindObjectsOfType<Recorder>(true)), (Lines{"a", "a1", "hidden", "b"}));
  EXPECT_EQ(labels(FindObjectsOfType<Special>()), (Lines{"a1"}));
  scenes().UnloadScene(first);
  EXPECT_EQ(labels(FindObjectsOfType<Recorder>(true)), (Lines{"b"}));
  EXPECT_EQ(labels(Object::FindAllObjectsOfType<Recorder>()), (Lines{"b"}));
}

class Marker : public Behaviour {};

TEST_F(Scenes, ComponentLookupsBelowAndAboveHonourInactiveObjects) {
  GameObject* root = GameObject::Create("root");
  GameObject* hidden = Child("hidden", root);
  GameObject* deep = Child("deep", hidden);
  GameObject* shown = Child("shown", root);
  // Also makes "deep" inactive in the hierarchy, although its own flag is untouched; its marker is
  // therefore found from above only when inactive objects are included.
  hidden->SetActive(false);
  auto* deepMarker = deep->AddComponent<Marker>();
  auto* shownMarker = shown->AddComponent<Marker>();
  auto* rootMarker = root->AddComponent<Marker>();

  EXPECT_EQ(root->GetComponentInChildren<Marker>(), rootMarker) << "self first";
  EXPECT_EQ(hidden->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(hidden->GetComponentInChildren<Marker>(true), deepMarker);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{rootMarker, shownMarker}));
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{rootMarker, deepMarker, shownMarker}))
      << "depth first, in child order";
  // Asked without the inactive flag on an object below a deactivated parent, the upward search
  // still returns the object's own component.
  EXPECT_EQ(deep->GetComponentInParent<Marker>(), deepMarker) << "self first";
  Object::DestroyImmediate(deepMarker);
  // With its own marker gone, the search passes "hidden", which has none, and goes on to the root.
  EXPECT_EQ(deep->GetComponentInParent<Marker>(true), rootMarker);
  EXPECT_EQ(shown->GetComponentInParent<Transform>(), &shown->GetTransform());
}

// A scene created for loading holds its objects back: they neither wake nor appear to finders
// until ActivateSceneObjects runs. Building a level in this state keeps its components from acting
// on a half-built tree.
TEST_F(Scenes, ObjectsBuiltIntoALoadingSceneWakeWhenItsObjectsAreActivated) {
  Scene& loading = scenes().CreateSceneForLoading("Level", "scenes/Level");
  GameObject::Create("built", loading)->AddComponent<Recorder>("built");
  EXPECT_FALSE(loading.IsLoaded());
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_TRUE(FindObjectsOfType<Recorder>(true).empty()) << "not loaded: not found";
  scenes().ActivateSceneObjects(loading);
  EXPECT_TRUE(loading.IsLoaded());
  // Waking is only delayed, not skipped, and keeps its order: Wake first, then OnEnable.
  EXPECT_EQ(TakeJournal(), (Lines{"built.Wake", "built.OnEnable"}));
  EXPECT_EQ(scenes().FindSceneByPath("scenes/Level"), &loading);
}

TEST_F(Scenes, LayersHaveNamesAndMasks) {
  Layers& layers = engine->GetLayers();
  layers.SetLayerName(4, "Water");
  layers.SetLayerName(9, "Diver");
  EXPECT_EQ(layers.NameToLayer("Default"), 0);
  EXPECT_EQ(layers.NameToLayer("Water"), 4);
  EXPECT_EQ(layers.NameToLayer("Lava"), -1);
  EXPECT_EQ(layers.NameToLayer(""), -1);
  // An unknown name adds no bit, so the result is 16 + 512 = 528, the same as without "Lava".
  EXPECT_EQ(layers.GetMask({"Water", "Diver", "Lava"}), (1u << 4) | (1u << 9));
  EXPECT_TRUE(Layers::MaskContains(1u << 9, 9));
  // A layer outside the mask must answer false; shifting a 32-bit value by 32 would be undefined
  // in C++.
  EXPECT_FALSE(Layers::MaskContains(1u << 9, 32));
  GameObject* object = GameObject::Create("o");
  Child("c", object);
  object->SetLayerRecursively(4);
  EXPECT_EQ(object->GetTransform().GetChild(0)->GetGameObject().Layer(), 4);
  object->SetLayer(32);
  // The out-of-range value is rejected with an error, not clamped, so the layer set before stays.
  EXPECT_EQ(object->Layer(), 4);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Layer must be in the range 0 to 31"));
}

class Swimmer : public Behaviour {
 public:
  int entries = 0;
  float lastDepth = 0.0f;

 protected:
  // Registers in Wake, so the handler exists once the component has woken. The payload is
  // optional, but when present it must be exactly a float: std::any_cast throws for another type,
  // even for a double.
  void Wake() override {
    RegisterMessage("OnWaterEnter", [this](const std::any& depth) {
      ++entries;
      if (depth.has_value()) lastDepth = std::any_cast<float>(depth);
    });
  }
};

TEST_F(Scenes, MessagesReachEveryEnabledHandlerOfTheObjectAndNeedNoReceiver) {
  GameObject* object = GameObject::Create("diver");
  auto* first = object->AddComponent<Swimmer>();
  auto* second = object->AddComponent<Swimmer>();
  auto* disabled = object->AddComponent<Swimmer>();
  disabled->SetEnabled(false);
  // Sent with the f suffix because the handler casts the payload to float.
  object->SendMessage("OnWaterEnter", 2.5f);
  // A message without a handler is no error, which the error count at the end confirms.
  object->SendMessage("NobodyListens");
  EXPECT_EQ(first->entries, 1);
  EXPECT_EQ(second->entries, 1);
  EXPECT_EQ(second->lastDepth, 2.5f);
  EXPECT_EQ(disabled->entries, 0);
  object->SetActive(false);
  // Sent without a payload, which the handler would accept, so the unchanged count is due to the
  // object being inactive.
  object->SendMessage("OnWaterEnter");
  EXPECT_EQ(first->entries, 1) << "inactive objects get no messages";
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

}  // namespace
}  // namespace engine::testing
