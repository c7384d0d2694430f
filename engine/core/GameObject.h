#pragma once
// A scene object: name, own active flag, layer (0-31), tag, its scene, its
// Transform (always the first component; the hierarchy lives there) and its
// other components, in the order they were added. Owned by the engine
// context; keep Handle<GameObject> across frames.
//
// Activation: an object is active in the hierarchy when it and all its
// parents are active (and its scene's objects have been activated, see
// SceneManager). When an object becomes active, first it and every object
// below it that is active by itself are marked active in the hierarchy; then
// the hooks run, parents before children: per object, component by component,
// the component wakes (on its first activation) and then, if it is an enabled
// Behaviour, its enable hook runs. So a waking component sees the whole
// active subtree active, though the components below it have not woken yet.
// What a hook deactivates or destroys gets no later hook of the pass; a
// component deactivated by a sibling's wake wakes at its next activation.
// Deactivation runs the disable hooks, parents before children.
//
// Thread: main thread only.

#include <any>
#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  static constexpr std::string_view kDefaultTag = "Untagged";

  // A new active object at the root of the active scene.
  static GameObject* Create(std::string name = "GameObject");
  // A new active object at the root of `scene`; in a scene made for loading
  // it wakes when the scene's objects are activated. An unloaded scene is
  // refused with the error "Objects cannot be made in an unloaded scene; the
  // active scene takes it".
  static GameObject* Create(std::string name, Scene& scene);

  ~GameObject() override;

  Transform& GetTransform() const { return *_transform; }
  Scene* GetScene() const { return _scene; }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  int Layer() const { return _layer; }
  // Outside 0..31: the error "Layer must be in the range 0 to 31" and no change.
  void SetLayer(int layer);
  // This object and everything below it.
  void SetLayerRecursively(int layer);

  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }

  // Adds a component; on an active object it wakes (and enables) before this
  // returns, its Start runs later. A second Transform is refused with the
  // error "A game object has exactly one Transform" and null.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    if constexpr (std::is_same_v<T, Transform>) {
      RefuseSecondTransform();
      return nullptr;
    } else {
      auto component = std::make_unique<T>(std::forward<Args>(args)...);
      T* raw = component.get();
      Attach(std::move(component), ComponentType::Of<T>());
      return raw;
    }
  }

  std::size_t ComponentCount() const { return _components.size(); }
  Component* ComponentAt(std::size_t index) const {
    return index < _components.size() ? _components[index].get() : nullptr;
  }
  // First component of type T on this object, or null.
  template <class T>
  T* GetComponent() const {
    for (const auto& component : _components) {
      if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> result;
    for (const auto& component : _components) {
      if (auto* typed = dynamic_cast<T*>(component.get())) result.push_back(typed);
    }
    return result;
  }
  // On this object and below it, depth first, this object first; inactive
  // objects only with `includeInactive` (this object is always searched).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitTree(includeInactive, [&](const GameObject& object) {
      found = object.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> result;
    GetComponentsInChildren(result, includeInactive);
    return result;
  }
  // The same into `out` (cleared first), for per-frame callers that keep
  // their buffer: no allocation once it is large enough.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    VisitTree(includeInactive, [&](const GameObject& object) {
      for (const auto& component : object._components) {
        if (auto* typed = dynamic_cast<T*>(component.get())) out.push_back(typed);
      }
      return true;
    });
  }
  // On this object and above it, this object first.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* object = this; object != nullptr; object = object->ParentObject()) {
      if (!includeInactive && !object->_activeInHierarchy && object != this) continue;
      if (T* typed = object->GetComponent<T>()) return typed;
    }
    return nullptr;
  }

  // Runs every handler registered under `name` on this object's components,
  // in component order. Sent only to an object active in the hierarchy and
  // only to enabled components; no handler at all is no error.
  void SendMessage(std::string_view name, const std::any& argument = {});

  // --- Copies (Instantiate) ---
  // Copies the tree of `original` with every component's declared fields;
  // references that point inside the copied tree are redirected to the
  // copies; active copies wake and enable before this returns (their Start
  // runs later). The copy has the original's name and local placement.
  // No parent: a root of the active scene.
  static GameObject* Instantiate(const GameObject& original);
  // Under `parent` (root of the active scene when null), keeping the
  // original's local placement.
  static GameObject* Instantiate(const GameObject& original, Transform* parent);
  // At the world `position` and `rotation`, under `parent` when one is given.
  static GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent = nullptr);
  // The copy of `original`'s object, returned as the matching component.
  template <class T>
    requires std::is_base_of_v<Component, T>
  static T* Instantiate(const T& original, Transform* parent = nullptr) {
    return static_cast<T*>(InstantiateComponent(original, parent, nullptr, nullptr));
  }
  template <class T>
    requires std::is_base_of_v<Component, T>
  static T* Instantiate(const T& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr) {
    return static_cast<T*>(InstantiateComponent(original, parent, &position, &rotation));
  }

  // --- Finders over loaded scenes (see SceneManager for the order) ---
  // First active object of that name, or null.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  GameObject* ParentObject() const;

 private:
  friend class Transform;
  friend class SceneManager;
  friend class Component;
  friend class Engine;

  explicit GameObject(std::string name);
  void DestroyNow() override;
  static GameObject* CreateDetached(std::string name);
  void Attach(std::unique_ptr<Component> component, const ComponentType& type);
  void RefuseSecondTransform();
  void RemoveComponent(Component& component);

  // Re-evaluates ActiveInHierarchy and runs the hooks of the change.
  void RefreshActive();
  bool ShouldBeActive() const;
  // Marks the newly active subtree, then runs its activation hooks.
  void Activate();
  // The object and the objects below it that are active by themselves,
  // marked active in the hierarchy; `activated` receives them parents first.
  void MarkActiveTree(std::vector<ObjectId>& activated);
  // The hooks of every object of `activated` that is still active in the
  // hierarchy, in that order.
  static void RunActivationPass(const std::vector<ObjectId>& activated);
  // Wake and enable of this object's components, in component order; stops
  // when a hook deactivates or destroys the object.
  void RunActivationHooks();
  void Deactivate();
  void SetSceneRecursively(Scene* scene);
  static Component* InstantiateComponent(const Component& original, Transform* parent, const Vector3* position,
                                         const Quaternion* rotation);
  // Copies and places a tree; `map` receives template id -> copy id.
  static GameObject* CopyTree(const GameObject& original, Transform* parent, const Vector3* position,
                              const Quaternion* rotation, std::unordered_map<ObjectId, ObjectId>* map);
  static GameObject* CopyObjects(const GameObject& original, std::unordered_map<ObjectId, ObjectId>& map,
                                 std::vector<std::pair<Component*, const Component*>>& components);

  template <class Visit>
  void VisitTree(bool includeInactive, Visit&& visit) const {
    VisitTreeImpl(*this, includeInactive, visit, true);
  }
  template <class Visit>
  static bool VisitTreeImpl(const GameObject& object, bool includeInactive, Visit& visit, bool isStart);

  Transform* _transform = nullptr;
  std::vector<std::unique_ptr<Component>> _components;
  Scene* _scene = nullptr;
  std::string _tag{kDefaultTag};
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  // Built by Instantiate and not placed yet: no hooks run.
  bool _constructing = false;
  bool _destroying = false;
};

template <class Visit>
bool GameObject::VisitTreeImpl(const GameObject& object, bool includeInactive, Visit& visit, bool isStart) {
  if (!isStart && !includeInactive && !object._activeInHierarchy) return true;
  if (!visit(object)) return false;
  const Transform& transform = object.GetTransform();
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
    if (!VisitTreeImpl(transform.GetChild(i)->GetGameObject(), includeInactive, visit, false)) return false;
  }
  return true;
}

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}

}  // namespace engine
