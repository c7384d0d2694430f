// GameObject::Instantiate: copying object trees with their declared fields.

#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

// With no parent the copy becomes a root of the active scene; without position and rotation it
// keeps the original's local placement.
GameObject* GameObject::Instantiate(const GameObject& original) {
  return CopyTree(original, nullptr, nullptr, nullptr, nullptr);
}

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent) {
  return CopyTree(original, parent, nullptr, nullptr, nullptr);
}

GameObject* GameObject::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                                    Transform* parent) {
  return CopyTree(original, parent, &position, &rotation, nullptr);
}

// Copies the whole object that owns the component, then uses the id map filled by CopyTree to find
// the counterpart of the one asked for.
Component* GameObject::InstantiateComponent(const Component& original, Transform* parent, const Vector3* position,
                                            const Quaternion* rotation) {
  std::unordered_map<ObjectId, ObjectId> map;
  GameObject* copy = CopyTree(original.GetGameObject(), parent, position, rotation, &map);
  if (copy == nullptr) return nullptr;
  auto it = map.find(original.Id());
  // The id is absent when the component could not be created. Resolving it, rather than keeping a
  // pointer from the copy step, also gives null if a hook destroyed the component meanwhile.
  return it == map.end() ? nullptr : static_cast<Component*>(Object::Resolve(it->second));
}

// Recursively builds the bare tree and records each original/copy pair, leaving declared field
// values to CopyTree: a handle may point to an object further on in the tree, whose copy does not
// exist yet.
GameObject* GameObject::CopyObjects(const GameObject& original, std::unordered_map<ObjectId, ObjectId>& map,
                                    std::vector<std::pair<Component*, const Component*>>& components) {
  GameObject* copy = CreateDetached(original.Name());
  // Stays set on each copied object until CopyTree has filled the fields and placed the tree.
  copy->_constructing = true;
  copy->_activeSelf = original._activeSelf;
  copy->_layer = original._layer;
  copy->_tag = original._tag;
  const Transform& from = original.GetTransform();
  Transform& to = copy->GetTransform();
  to._localPosition = from._localPosition;
  to._localRotation = from._localRotation;
  to._localScale = from._localScale;
  map.emplace(original.Id(), copy->Id());
  map.emplace(from.Id(), to.Id());
  // Starts at 1 because the transform was already copied by hand above.
  for (std::size_t i = 1; i < original._components.size(); ++i) {
    const Component& source = *original._components[i];
    std::unique_ptr<Component> made = source.Type().Create();
    if (!made) {
      Log::Error("Cannot copy a " + source.Type().Name() + ": it has no default constructor", &original);
      // A skipped component gets no map entry, so copied handles that referred to it keep pointing
      // at the original's component.
      continue;
    }
    Component* raw = made.get();
    raw->_gameObject = copy;
    raw->_type = &source.Type();
    if (auto* behaviour = dynamic_cast<Behaviour*>(raw)) {
      // The cast holds because both objects were made from the same component type.
      behaviour->_enabled = static_cast<const Behaviour&>(source)._enabled;
    }
    copy->_components.push_back(std::move(made));
    Engine::Current()->Objects().Types().NoteFinished(*raw);
    map.emplace(source.Id(), raw->Id());
    components.emplace_back(raw, &source);
  }
  for (const Transform* child : from.Children()) {
    GameObject* childCopy = CopyObjects(child->GetGameObject(), map, components);
    childCopy->_transform->_parent = &to;
    // Both directions of the link are written directly, and in source order, so siblings keep
    // their order in the copy.
    to._children.push_back(childCopy->_transform);
  }
  return copy;
}

// Works in fixed stages: build all objects, fill fields and redirect handles, attach to a scene,
// and only then clear the construction flags and activate. Hooks that ran earlier could see
// handles still aimed at the original tree.
GameObject* GameObject::CopyTree(const GameObject& original, Transform* parent, const Vector3* position,
                                 const Quaternion* rotation, std::unordered_map<ObjectId, ObjectId>* mapOut) {
  if (parent != nullptr && parent->GetGameObject()._destroying) {
    Log::Error("An object that is being destroyed cannot change its parent or take children", parent);
    // A refused parent does not cancel the copy; it ends up as a root of the active scene.
    parent = nullptr;
  }
  std::unordered_map<ObjectId, ObjectId> localMap;
  std::unordered_map<ObjectId, ObjectId>& map = mapOut ? *mapOut : localMap;
  std::vector<std::pair<Component*, const Component*>> components;
  // The copy is complete before it is linked under the parent, so a parent inside the original
  // tree does not make the recursion copy its own result.
  GameObject* copy = CopyObjects(original, map, components);

  // Field values, then references inside the copied tree point at the copies.
  for (auto& [made, source] : components) {
    const FieldList& fields = source->Type().Fields();
    fields.CopyAll(static_cast<Object*>(made), const_cast<Object*>(static_cast<const Object*>(source)));
    fields.ForEachHandle(static_cast<Object*>(made), [&map](HandleBase& handle) {
      auto it = map.find(handle.Id());
      // After CopyAll the handles still hold the original's ids. If the tree maps A to A2, a
      // handle to A becomes A2, while a handle to an object B outside the tree finds no entry and
      // stays on B.
      if (it != map.end()) handle.SetId(it->second);
    });
  }

  // Placement: under the parent, or a root of the active scene.
  Scene& scene = parent ? *parent->GetGameObject().GetScene() : SceneManager::Current().ActiveScene();
  copy->SetSceneRecursively(&scene);
  if (parent) {
    copy->_transform->_parent = parent;
    parent->_children.push_back(copy->_transform);
  } else {
    scene.AddRoot(*copy);
  }
  // Set after the parent link, so the setters work with the copy in its final place in the
  // hierarchy.
  if (position) copy->_transform->SetPosition(*position);
  if (rotation) copy->_transform->SetRotation(*rotation);

  // Now hooks may run: wake and enable the active parts, parents first.
  std::vector<GameObject*> pending{copy};
  while (!pending.empty()) {
    GameObject* object = pending.back();
    pending.pop_back();
    // The flag is cleared on the whole tree before the first notification, so no hook meets a
    // half-released copy.
    object->_constructing = false;
    for (Transform* child : object->_transform->Children()) pending.push_back(&child->GetGameObject());
  }
  // Taken now because the calls below can run game code that destroys the copy; afterwards the
  // pointer is only compared, not followed, until the id is known to resolve to it.
  const ObjectId copyId = copy->Id();
  if (parent) parent->NotifyChildrenChanged();
  if (Object::Resolve(copyId) != copy) return nullptr;
  copy->RefreshActive();
  // Checked again because activation may also destroy the copy; the caller then gets null instead
  // of a dangling pointer.
  return Object::Resolve(copyId) == copy ? copy : nullptr;
}

}  // namespace engine
