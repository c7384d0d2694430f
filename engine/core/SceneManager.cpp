/*
 * Keeps every scene it makes in _scenes and tracks the loaded ones separately in _loadedOrder,
 * which decides finder order and the fallback for the active scene. A scene made for loading joins
 * that order only in ActivateSceneObjects, and UnloadScene takes it out again while the Scene
 * itself stays allocated. The kept scene is made on demand and handled apart from the order.
 * Activation and removal run hooks that may call back in here, so flags and lists are updated
 * before hooks run, and the removal loops reread the lists at each step.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Current() {
  Engine* engine = Engine::Current();
  assert(engine != nullptr);
  return engine->Scenes();
}

Scene& SceneManager::MakeScene(std::string name, std::string path, bool loaded) {
  // Handles count up and are not reused, so an unloaded scene's handle still finds that scene and
  // no other.
  _scenes.push_back(std::unique_ptr<Scene>(new Scene(_nextHandle++, std::move(name), std::move(path), false)));
  Scene& scene = *_scenes.back();
  scene._loaded = loaded;
  scene._objectsActivated = loaded;
  if (loaded) {
    _loadedOrder.push_back(&scene);
    if (_active == nullptr) _active = &scene;
  }
  return scene;
}

Scene& SceneManager::ActiveScene() {
  if (_active == nullptr) {
    if (!_loadedOrder.empty()) {
      _active = _loadedOrder.front();
    } else {
      // MakeScene makes the new scene active itself, because _active is null here.
      MakeScene("Untitled", {}, true);
    }
  }
  return *_active;
}

bool SceneManager::SetActiveScene(Scene& scene) {
  // The kept scene is loaded too but is refused, so it never becomes the default place for new
  // root objects.
  if (!scene._loaded || scene._kept) {
    Log::Error("Only a loaded scene can be the active scene");
    return false;
  }
  _active = &scene;
  return true;
}

Scene& SceneManager::CreateScene(std::string name, std::string path) {
  return MakeScene(std::move(name), std::move(path), true);
}

Scene& SceneManager::CreateSceneForLoading(std::string name, std::string path) {
  return MakeScene(std::move(name), std::move(path), false);
}

void SceneManager::ActivateSceneObjects(Scene& scene) {
  // This flag is false only for a scene still waiting for its loader, so a second call, or a call
  // after UnloadScene, does nothing.
  if (scene._objectsActivated) return;
  scene._loaded = true;
  scene._objectsActivated = true;
  _loadedOrder.push_back(&scene);
  if (_active == nullptr) _active = &scene;
  // The whole scene is marked active before any of its hooks runs, so a
  // waking component finds every active object of the scene.
  std::vector<ObjectId> activated;
  for (GameObject* root : scene._roots) {
    if (!root->ActiveInHierarchy() && root->ShouldBeActive()) root->MarkActiveTree(activated);
  }
  GameObject::RunActivationPass(activated);
}

void SceneManager::UnloadScene(Scene& scene) {
  if (scene._kept) {
    Log::Error("The scene of kept objects cannot be unloaded");
    return;
  }
  // Both flags together mean already unloaded. A scene still being built has both false and
  // passes, so an abandoned load can be cleaned up.
  if (!scene._loaded && scene._objectsActivated) return;
  // Unloaded first, so objects that removal hooks make go elsewhere.
  scene._loaded = false;
  // Marks the scene as no longer waiting, so a later ActivateSceneObjects cannot bring it back.
  scene._objectsActivated = true;
  std::erase(_loadedOrder, &scene);
  // May leave no active scene; ActiveScene then makes an empty one when next asked, possibly from
  // a removal hook below.
  if (_active == &scene) _active = _loadedOrder.empty() ? nullptr : _loadedOrder.front();
  // Roots may change while their removal hooks run: take them one at a time.
  while (!scene._roots.empty()) {
    GameObject* root = scene._roots.front();
    Object::DestroyImmediate(root);
    // If the destroyed root still heads the list it is taken out here, otherwise the loop would
    // never advance.
    if (!scene._roots.empty() && scene._roots.front() == root) scene._roots.erase(scene._roots.begin());
  }
}

bool SceneManager::MoveGameObjectToScene(GameObject& object, Scene& scene) {
  if (object.ParentObject() != nullptr) {
    Log::Error("Only root objects can move to another scene", &object);
    return false;
  }
  if (!scene._loaded) {
    Log::Error("The target scene is not loaded", &object);
    return false;
  }
  // Counts as success and leaves the object's place among the roots unchanged.
  if (object.GetScene() == &scene) return true;
  if (Scene* old = object.GetScene()) old->RemoveRoot(object);
  object.SetSceneRecursively(&scene);
  scene.AddRoot(object);
  // Comes last, when the object's scene pointer and the root lists already agree on the new scene.
  object.RefreshActive();
  return true;
}

Scene& SceneManager::KeptScene() {
  if (_kept == nullptr) {
    // Not added to _loadedOrder, so lookups by name or path miss this scene, while
    // FindSceneByHandle, which searches _scenes, finds it.
    _scenes.push_back(std::unique_ptr<Scene>(new Scene(_nextHandle++, "KeptAcrossLoads", {}, true)));
    _kept = _scenes.back().get();
  }
  return *_kept;
}

void SceneManager::KeepAcrossLoads(GameObject& object) {
  // Only roots can change scene, so keeping a child keeps its whole tree.
  GameObject& root = object.GetTransform().Root().GetGameObject();
  MoveGameObjectToScene(root, KeptScene());
}

std::vector<Scene*> SceneManager::LoadedScenes() const { return _loadedOrder; }

Scene* SceneManager::FindSceneByName(std::string_view name) const {
  for (Scene* scene : _loadedOrder) {
    if (scene->Name() == name) return scene;
  }
  return nullptr;
}

Scene* SceneManager::FindSceneByPath(std::string_view path) const {
  for (Scene* scene : _loadedOrder) {
    if (scene->Path() == path) return scene;
  }
  return nullptr;
}

Scene* SceneManager::FindSceneByHandle(int handle) const {
  for (const auto& scene : _scenes) {
    if (scene->Handle() == handle) return scene.get();
  }
  return nullptr;
}

void SceneManager::VisitTree(GameObject& object, bool includeInactive,
                             const std::function<bool(GameObject&)>& visit, bool& keepGoing) {
  if (!keepGoing) return;
  // Skips the whole subtree, since nothing below an inactive object is active in the hierarchy.
  if (!includeInactive && !object.ActiveInHierarchy()) return;
  if (!visit(object)) {
    // The flag is shared by reference through the recursion, so one refusal ends the walk at every
    // level and in the scenes after it.
    keepGoing = false;
    return;
  }
  const Transform& transform = object.GetTransform();
  for (std::size_t i = 0; i < transform.ChildCount() && keepGoing; ++i) {
    VisitTree(transform.GetChild(i)->GetGameObject(), includeInactive, visit, keepGoing);
  }
}

void SceneManager::ForEachGameObject(bool includeInactive, const std::function<bool(GameObject&)>& visit) const {
  bool keepGoing = true;
  auto visitScene = [&](const Scene& scene) {
    // Walks by index and rereads the size, because visit may change the root list.
    for (std::size_t i = 0; i < scene._roots.size() && keepGoing; ++i) {
      VisitTree(*scene._roots[i], includeInactive, visit, keepGoing);
    }
  };
  for (const Scene* scene : _loadedOrder) {
    if (!keepGoing) return;
    visitScene(*scene);
  }
  if (_kept && keepGoing) visitScene(*_kept);
}

void SceneManager::PutInFinderOrder(std::vector<FinderHit>& hits, bool includeInactive, bool firstOnly) const {
  // Each hit's place in the walk as a key compared element by element: its
  // scene's place, its root's place, the child index of each object on the
  // way down, then (for a component) its place on the object, below every
  // child index, since an object's components come before its children.
  constexpr int kComponentBase = std::numeric_limits<int>::min();
  // All keys lie end to end in one buffer. Entries refer to them by offset, as growth would
  // invalidate iterators.
  std::vector<int> keys;
  struct Keyed {
    std::size_t hit;
    std::size_t begin;
    std::size_t end;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(hits.size());
  std::vector<int> path;
  for (std::size_t i = 0; i < hits.size(); ++i) {
    const FinderHit& hit = hits[i];
    path.clear();
    if (hit.component != nullptr) {
      int slot = -1;
      for (std::size_t c = 0; c < hit.gameObject->_components.size(); ++c) {
        if (hit.gameObject->_components[c].get() == hit.component) slot = static_cast<int>(c);
      }
      // A component its object does not list has no place in the walk, so the hit is dropped.
      if (slot < 0) continue;
      path.push_back(kComponentBase + slot);
    }
    bool reached = true;
    const GameObject* object = hit.gameObject;
    // Climbs to the root, collecting child indices from the bottom up. Each ancestor gets the same
    // active test as in VisitTree, so a hit survives only if the walk would reach it.
    for (;;) {
      if (!includeInactive && !object->ActiveInHierarchy()) {
        reached = false;
        break;
      }
      const Transform* parent = object->GetTransform().Parent();
      if (parent == nullptr) break;
      const std::vector<Transform*>& siblings = parent->Children();
      const auto at = std::find(siblings.begin(), siblings.end(), &object->GetTransform());
      if (at == siblings.end()) {
        reached = false;
        break;
      }
      path.push_back(static_cast<int>(at - siblings.begin()));
      object = &parent->GetGameObject();
    }
    if (!reached) continue;
    const Scene* scene = object->GetScene();
    int sceneRank = -1;
    if (scene != nullptr && scene == _kept) {
      // One past the last loaded scene: with two loaded scenes, ranked 0 and 1, the kept scene
      // ranks 2.
      sceneRank = static_cast<int>(_loadedOrder.size());
    } else {
      const auto found = std::find(_loadedOrder.begin(), _loadedOrder.end(), scene);
      if (found != _loadedOrder.end()) sceneRank = static_cast<int>(found - _loadedOrder.begin());
    }
    const int rootIndex = scene != nullptr && sceneRank >= 0 ? scene->RootIndex(*object) : -1;
    // Drops objects in no scene, in a scene that is neither loaded nor kept, or missing from its
    // scene's root list.
    if (rootIndex < 0) continue;
    path.push_back(rootIndex);
    path.push_back(sceneRank);
    const std::size_t begin = keys.size();
    // Reversed so the scene comes first. The first component on child 1 of root 2 in scene 0 is
    // gathered as base, 1, 2, 0 and stored as 0, 2, 1, base. One on that child's own child 3 is 0,
    // 2, 1, 3, base, and sorts later because base is below 3.
    keys.insert(keys.end(), path.rbegin(), path.rend());
    keyed.push_back({i, begin, keys.size()});
  }
  auto before = [&keys](const Keyed& a, const Keyed& b) {
    // For game objects, a parent's key is a prefix of its child's, and a prefix compares as
    // smaller, which gives parents first.
    return std::lexicographical_compare(keys.begin() + static_cast<std::ptrdiff_t>(a.begin),
                                        keys.begin() + static_cast<std::ptrdiff_t>(a.end),
                                        keys.begin() + static_cast<std::ptrdiff_t>(b.begin),
                                        keys.begin() + static_cast<std::ptrdiff_t>(b.end));
  };
  std::vector<FinderHit> ordered;
  if (firstOnly) {
    // One linear pass is enough for the first hit; no sort is needed.
    const auto first = std::min_element(keyed.begin(), keyed.end(), before);
    if (first != keyed.end()) ordered.push_back(hits[first->hit]);
  } else {
    std::sort(keyed.begin(), keyed.end(), before);
    ordered.reserve(keyed.size());
    for (const Keyed& entry : keyed) ordered.push_back(hits[entry.hit]);
  }
  hits.swap(ordered);
}

void SceneManager::DestroyAllObjects() {
  // Removal hooks may make new objects (a lazy singleton, say); sweep again
  // until none are left, a bounded number of times.
  constexpr int kMaximumSweeps = 8;
  for (int sweep = 0; sweep < kMaximumSweeps; ++sweep) {
    bool any = false;
    // Goes through _scenes, so waiting, unloaded and kept scenes are swept too. The index
    // tolerates hooks that add scenes, and the Scene reference stays valid because scenes are held
    // by pointer.
    for (std::size_t i = 0; i < _scenes.size(); ++i) {
      Scene& scene = *_scenes[i];
      while (!scene._roots.empty()) {
        any = true;
        GameObject* root = scene._roots.front();
        Object::DestroyImmediate(root);
        if (!scene._roots.empty() && scene._roots.front() == root) scene._roots.erase(scene._roots.begin());
      }
    }
    // Only a sweep that finds nothing ends the work, so an ordinary teardown with objects takes
    // two sweeps.
    if (!any) return;
  }
  Log::Error("Removal hooks kept making objects during teardown");
}

}  // namespace engine
