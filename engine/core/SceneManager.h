#pragma once
// The scenes of an engine context: the loaded scenes in load order, the
// active one (where new root objects go), and the scene of objects kept
// across loads, which counts as loaded but is not in LoadedScenes().
//
// Finders walk the loaded scenes in load order, then the kept scene; inside
// a scene, roots in order and each tree depth first (pre-order); on each
// object, components in order. "Active only" skips objects that are not
// active in the hierarchy.
//
// The seam for asynchronous loading: CreateSceneForLoading() makes a scene
// whose objects wait; a loader builds into it (GameObject::Create(name,
// scene)) over as many frames as it likes and then calls
// ActivateSceneObjects(), which marks it loaded and wakes its objects.
//
// Thread: main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene;

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  static SceneManager& Current();

  // The active scene; when no scene is loaded an empty one named "Untitled"
  // is made and activated.
  Scene& ActiveScene();
  // Refused (false, the error "Only a loaded scene can be the active scene")
  // for an unloaded scene.
  bool SetActiveScene(Scene& scene);

  // An empty loaded scene, appended to the loaded scenes; it becomes active
  // when no scene is active.
  Scene& CreateScene(std::string name, std::string path = {});
  // An empty scene for a loader: not loaded, objects built into it wait.
  Scene& CreateSceneForLoading(std::string name, std::string path = {});
  // Marks a scene made for loading as loaded, appends it to the loaded
  // scenes and wakes its active objects: all of them are active in the
  // hierarchy before the first hook runs, then the hooks run root by root
  // (see GameObject). Nothing for an already loaded one.
  void ActivateSceneObjects(Scene& scene);

  // Destroys every object of the scene now (disable and removal hooks run)
  // and marks it unloaded. When it was active, the first other loaded scene
  // becomes active. The kept scene cannot be unloaded (error "The scene of
  // kept objects cannot be unloaded").
  void UnloadScene(Scene& scene);

  // Moves a root object to another loaded scene (appended to its roots).
  // Refused for a child object with the error "Only root objects can move to
  // another scene"; for an unloaded scene with "The target scene is not loaded".
  bool MoveGameObjectToScene(GameObject& object, Scene& scene);
  // Moves the root of `object`'s tree into the kept scene.
  void KeepAcrossLoads(GameObject& object);
  Scene& KeptScene();

  std::vector<Scene*> LoadedScenes() const;
  std::size_t LoadedSceneCount() const { return _loadedOrder.size(); }
  Scene* FindSceneByName(std::string_view name) const;
  Scene* FindSceneByPath(std::string_view path) const;
  Scene* FindSceneByHandle(int handle) const;

  // Every object in finder order; stops when `visit` returns false.
  void ForEachGameObject(bool includeInactive, const std::function<bool(GameObject&)>& visit) const;

  // Read from the registry of T's live objects (TypeRegistry), put in the
  // finder order above: costs what it finds, not a walk over every object.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<FinderHit> hits = HitsOfType<T>();
    PutInFinderOrder(hits, includeInactive, false);
    std::vector<T*> result;
    result.reserve(hits.size());
    for (const FinderHit& hit : hits) result.push_back(static_cast<T*>(hit.typed));
    return result;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    std::vector<FinderHit> hits = HitsOfType<T>();
    PutInFinderOrder(hits, includeInactive, true);
    return hits.empty() ? nullptr : static_cast<T*>(hits.front().typed);
  }

  // Destroys every object of every scene (quit and context teardown).
  void DestroyAllObjects();

 private:
  // One object of the looked-up type: a game object, or a component on one.
  struct FinderHit {
    GameObject* gameObject = nullptr;
    const Component* component = nullptr;
    void* typed = nullptr;
  };
  template <class T>
  static std::vector<FinderHit> HitsOfType() {
    std::vector<FinderHit> hits;
    TypeRegistry* types = Object::Types();
    if (types == nullptr) return hits;
    const std::vector<TypeRegistry::Member>& members = types->Members<T>();
    hits.reserve(members.size());
    for (const TypeRegistry::Member& member : members) {
      if constexpr (std::is_same_v<T, GameObject>) {
        hits.push_back({static_cast<GameObject*>(member.object), nullptr, member.typed});
      } else {
        const Component* component;
        if constexpr (std::is_base_of_v<Component, T>) {
          component = static_cast<const Component*>(member.object);
        } else {
          component = dynamic_cast<const Component*>(member.object);
        }
        if (component == nullptr || component->_gameObject == nullptr) continue;
        hits.push_back({component->_gameObject, component, member.typed});
      }
    }
    return hits;
  }
  // Drops the hits a finder walk would not reach (outside the loaded and
  // kept scenes, or inactive without `includeInactive`) and sorts the rest
  // in walk order; with `firstOnly` only the first is kept.
  void PutInFinderOrder(std::vector<FinderHit>& hits, bool includeInactive, bool firstOnly) const;

  Scene& MakeScene(std::string name, std::string path, bool loaded);
  static void VisitTree(GameObject& object, bool includeInactive, const std::function<bool(GameObject&)>& visit,
                        bool& keepGoing);

  std::vector<std::unique_ptr<Scene>> _scenes;
  std::vector<Scene*> _loadedOrder;
  Scene* _active = nullptr;
  Scene* _kept = nullptr;
  int _nextHandle = 1;
};

// Shorthands over the current context's scenes.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return SceneManager::Current().FindObjectsOfType<T>(includeInactive);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return SceneManager::Current().FindObjectOfType<T>(includeInactive);
}

}  // namespace engine
