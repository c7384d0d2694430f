/*
 * Creates, activates, searches and destroys game objects and holds their components. Create links
 * a new object to its scene and then calls RefreshActive, which SetActive uses too; it compares
 * ShouldBeActive with the cached _activeInHierarchy and runs Activate or Deactivate only on a
 * difference. Hooks are game code that may change or destroy objects, so the walks that run them
 * take a snapshot of ids and resolve each id again before use. Destruction flags the whole tree
 * first, then runs its hooks, then frees it.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {

// Ids rather than pointers: a hook may add or remove components while the caller loops, which
// would break an iterator into _components, while the id of a destroyed component resolves to
// null.
std::vector<ObjectId> ComponentIds(const GameObject& object) {
  std::vector<ObjectId> ids;
  ids.reserve(object.ComponentCount());
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) ids.push_back(object.ComponentAt(i)->Id());
  return ids;
}

std::vector<ObjectId> ChildIds(const Transform& transform) {
  std::vector<ObjectId> ids;
  ids.reserve(transform.ChildCount());
  for (Transform* child : transform.Children()) ids.push_back(child->GetGameObject().Id());
  return ids;
}

// The tree below and including `root`, parents before children.
void CollectTree(GameObject& root, std::vector<ObjectId>& out) {
  out.push_back(root.Id());
  for (Transform* child : root.GetTransform().Children()) CollectTree(child->GetGameObject(), out);
}

}  // namespace

// The Transform is wired by hand instead of through Attach, which puts it at index 0. It is marked
// as woken, so RunActivationHooks skips its Wake.
GameObject::GameObject(std::string name) : Object(std::move(name)) {
  auto transform = std::make_unique<Transform>();
  _transform = transform.get();
  _transform->_gameObject = this;
  _transform->_type = &ComponentType::Of<Transform>();
  _transform->_woken = true;
  _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Components go newest first; each unregisters itself.
  while (!_components.empty()) _components.pop_back();
}

GameObject* GameObject::CreateDetached(std::string name) {
  // The constructor is private, so make_unique cannot call it. The registry takes ownership below,
  // and raw stays usable until the registry frees the object.
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* raw = owned.get();
  ObjectRegistry& objects = Engine::Current()->Objects();
  objects.TakeOwnership(std::move(owned));
  objects.Types().NoteFinished(*raw);
  objects.Types().NoteFinished(*raw->_transform);
  return raw;
}

GameObject* GameObject::Create(std::string name) {
  return Create(std::move(name), SceneManager::Current().ActiveScene());
}

GameObject* GameObject::Create(std::string name, Scene& scene) {
  Scene* target = &scene;
  // A scene still being filled for loading has not activated its objects, so it passes; only one
  // that is not loaded although its objects were activated is replaced.
  if (!scene.IsLoaded() && scene.ObjectsActivated()) {
    Log::Error("Objects cannot be made in an unloaded scene; the active scene takes it");
    target = &SceneManager::Current().ActiveScene();
  }
  GameObject* object = CreateDetached(std::move(name));
  object->_scene = target;
  target->AddRoot(*object);
  // Must come after _scene is set, because ShouldBeActive answers false without a scene. In a
  // scene whose objects are not activated yet, the object stays inactive and no hook runs.
  object->RefreshActive();
  return object;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  // The own flag changes even under an inactive parent; RefreshActive then finds false on both
  // sides and runs no hooks.
  _activeSelf = active;
  RefreshActive();
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("Layer must be in the range 0 to 31", this);
    return;
  }
  _layer = layer;
}

void GameObject::SetLayerRecursively(int layer) {
  // The same value is passed down, so only the first call can fail the check, and a bad layer
  // leaves the whole tree unchanged.
  if (layer < 0 || layer > 31) {
    Log::Error("Layer must be in the range 0 to 31", this);
    return;
  }
  _layer = layer;
  for (Transform* child : _transform->Children()) child->GetGameObject().SetLayerRecursively(layer);
}

GameObject* GameObject::ParentObject() const {
  Transform* parent = _transform->Parent();
  return parent ? &parent->GetGameObject() : nullptr;
}

void GameObject::RefuseSecondTransform() { Log::Error("A game object has exactly one Transform", this); }

void GameObject::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
  Component& added = *component;
  added._gameObject = this;
  added._type = &type;
  _components.push_back(std::move(component));
  Engine::Current()->Objects().Types().NoteFinished(added);
  // On an inactive object _woken stays false, and RunActivationHooks wakes the component when the
  // object first becomes active.
  if (!_activeInHierarchy) return;
  const ObjectId id = added.Id();
  // Set before the call, so that a Wake which switches the object off and on again does not get a
  // second Wake from the nested activation.
  added._woken = true;
  GuardedCall(&added, [&added] { added.Wake(); });
  // The order of the tests matters. Wake may have destroyed the component or the whole object, so
  // the id taken beforehand is resolved first, and a failure stops the test before any member is
  // read.
  if (Object::Resolve(id) == &added && _activeInHierarchy && !added._removed) added.OnHierarchyActivated();
}

void GameObject::RemoveComponent(Component& component) {
  auto it = std::find_if(_components.begin(), _components.end(),
                         [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
  if (it == _components.end()) return;
  // Taken out of the vector before it is destroyed, so code reached from its destructor sees a
  // consistent _components without it.
  std::unique_ptr<Component> owned = std::move(*it);
  _components.erase(it);
  owned.reset();
}

// Looks one level up only, since the parent's cached flag already covers its own ancestors.
// Parents must therefore be updated before their children.
bool GameObject::ShouldBeActive() const {
  if (!_activeSelf || _constructing || _destroying || _scene == nullptr || !_scene->ObjectsActivated()) return false;
  const GameObject* parent = ParentObject();
  return parent == nullptr || parent->_activeInHierarchy;
}

void GameObject::RefreshActive() {
  const bool should = ShouldBeActive();
  if (should == _activeInHierarchy) return;
  if (should) {
    Activate();
  } else {
    Deactivate();
  }
}

void GameObject::Activate() {
  // Mark first, so every hook below sees the whole active subtree active.
  std::vector<ObjectId> activated;
  MarkActiveTree(activated);
  RunActivationPass(activated);
}

void GameObject::RunActivationPass(const std::vector<ObjectId>& activated) {
  for (ObjectId id : activated) {
    auto* object = static_cast<GameObject*>(Object::Resolve(id));
    // A hook earlier in the pass may have deactivated or destroyed it.
    if (object == nullptr || !object->_activeInHierarchy) continue;
    object->RunActivationHooks();
  }
}

void GameObject::MarkActiveTree(std::vector<ObjectId>& activated) {
  // Set before the recursion, because each child's ShouldBeActive reads this flag.
  _activeInHierarchy = true;
  activated.push_back(Id());
  for (Transform* child : _transform->Children()) {
    GameObject& object = child->GetGameObject();
    // A child that is off ends the walk on its branch: with A on, its child B off and B's child C
    // on, only A is marked.
    if (!object._activeInHierarchy && object.ShouldBeActive()) object.MarkActiveTree(activated);
  }
}

void GameObject::RunActivationHooks() {
  const ObjectId self = Id();
  // A component added by one of these hooks is missing from the snapshot, but Attach wakes and
  // enables it, as the object is already marked active.
  for (ObjectId id : ComponentIds(*this)) {
    auto* component = static_cast<Component*>(Object::Resolve(id));
    if (component == nullptr || component->_gameObject != this || component->_removed) continue;
    if (!component->_woken) {
      component->_woken = true;
      GuardedCall(component, [component] { component->Wake(); });
    }
    // A hook may have deactivated or destroyed this object.
    if (Object::Resolve(self) != this || !_activeInHierarchy) return;
    if (Object::Resolve(id) == component && !component->_removed) component->OnHierarchyActivated();
    if (Object::Resolve(self) != this || !_activeInHierarchy) return;
  }
}

void GameObject::Deactivate() {
  // Cleared first, so the hooks see the object as inactive and the children's ShouldBeActive
  // answers false.
  _activeInHierarchy = false;
  const ObjectId self = Id();
  for (ObjectId id : ComponentIds(*this)) {
    auto* component = static_cast<Component*>(Object::Resolve(id));
    if (component == nullptr || component->_gameObject != this) continue;
    component->OnHierarchyDeactivated();
    // If a hook activated the object again, the nested Activate has already handled the subtree,
    // and going on would switch parts of it off.
    if (Object::Resolve(self) != this || _activeInHierarchy) return;
  }
  for (ObjectId childId : ChildIds(*_transform)) {
    auto* child = static_cast<GameObject*>(Object::Resolve(childId));
    // A hook may have moved the child to another parent, whose state now decides.
    if (child == nullptr || child->ParentObject() != this) continue;
    child->RefreshActive();
    if (Object::Resolve(self) != this || _activeInHierarchy) return;
  }
}

// Changes only the pointers; activity is not re-evaluated here, so a caller that needs that must
// do it.
void GameObject::SetSceneRecursively(Scene* scene) {
  _scene = scene;
  for (Transform* child : _transform->Children()) child->GetGameObject().SetSceneRecursively(scene);
}

void GameObject::DestroyNow() {
  // A hook that destroys this object again during the steps below ends here.
  if (_destroying) return;
  std::vector<ObjectId> tree;
  CollectTree(*this, tree);
  for (ObjectId id : tree) {
    if (auto* object = static_cast<GameObject*>(Object::Resolve(id))) {
      // Flagged across the tree before any hook runs: ShouldBeActive is false from now on, so a
      // hook calling SetActive(true) cannot bring an object back.
      object->_destroying = true;
      object->_destroyPending = true;
      object->_destroyed = true;
    }
  }
  // Disable hooks for the whole tree, then removal hooks, parents first.
  if (_activeInHierarchy) Deactivate();
  for (ObjectId id : tree) {
    auto* object = static_cast<GameObject*>(Object::Resolve(id));
    if (object == nullptr) continue;
    // Catches objects still marked active, such as one that a hook moved away from its parent and
    // Deactivate's child walk therefore skipped.
    if (object->_activeInHierarchy) object->Deactivate();
    for (ObjectId componentId : ComponentIds(*object)) {
      if (auto* component = static_cast<Component*>(Object::Resolve(componentId))) component->RunRemoval();
    }
  }
  const ObjectId self = Id();
  if (Object::Resolve(self) == this) _transform->DetachForDestroy();
  // Free children before parents, so no object outlives its parent.
  ObjectRegistry& registry = Engine::Current()->Objects();
  // The list holds parents first, so A with child B and grandchild C is freed as C, B, A. This
  // object is the root and goes last, and the loop uses only locals.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) registry.Free(*it);
}

void GameObject::SendMessage(std::string_view name, const std::any& argument) {
  if (!_activeInHierarchy) return;
  for (ObjectId id : ComponentIds(*this)) {
    auto* component = static_cast<Component*>(Object::Resolve(id));
    if (component == nullptr || component->_gameObject != this || component->_removed) continue;
    // Only a Behaviour can be disabled; other components get the message whenever the object is
    // active.
    if (auto* behaviour = dynamic_cast<Behaviour*>(component); behaviour && !behaviour->Enabled()) continue;
    component->DispatchMessage(name, argument);
    if (!_activeInHierarchy) return;
  }
}

GameObject* GameObject::Find(std::string_view name) {
  GameObject* found = nullptr;
  SceneManager::Current().ForEachGameObject(false, [&](GameObject& object) {
    if (object.Name() == name) found = &object;
    // False once a match is stored, which asks the walk to stop so that a later object of the same
    // name does not replace it.
    return found == nullptr;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  SceneManager::Current().ForEachGameObject(false, [&](GameObject& object) {
    if (object.CompareTag(tag)) found = &object;
    return found == nullptr;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  SceneManager::Current().ForEachGameObject(false, [&](GameObject& object) {
    if (object.CompareTag(tag)) found.push_back(&object);
    // Keeps the walk going to collect every match; the result is empty when there is none.
    return true;
  });
  return found;
}

}  // namespace engine
