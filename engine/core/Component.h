#pragma once
// A component lives on one scene object (GameObject), which owns it. Plain
// components get two hooks: Wake, once, when their object first becomes
// active in the hierarchy (synchronously, inside AddComponent, Instantiate or
// SetActive), and OnRemoved, when a woken component is destroyed, its scene
// unloads or the application quits. Behaviour adds the enabled flag and the
// per-frame hooks.
//
// Make components with GameObject::AddComponent<T>(); keep Handle<T> across
// frames. An exception escaping a hook is logged with the component as
// context and the frame goes on.
//
// Thread: main thread only.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class ComponentType;
class FieldList;
class FieldListBuilder;
class GameObject;
class Transform;

// A named message handler; `argument` is empty when the sender passed none.
using MessageHandler = std::function<void(const std::any& argument)>;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& GetGameObject() const { return *_gameObject; }
  Transform& GetTransform() const;
  const ComponentType& Type() const { return *_type; }
  const FieldList& Fields() const;
  bool IsWoken() const { return _woken; }

  // Components of the same object (see GameObject; defined in GameObject.h).
  template <class T>
  T* GetComponent() const;

  // Registers a handler for scene messages of this name (GameObject::
  // SendMessage). Several handlers of one name all run, in registration order.
  void RegisterMessage(std::string name, MessageHandler handler);

  // "<object name> (<TypeName>)".
  std::string ToString() const override;

  // Field declarations of the base: none.
  static void DeclareFields(FieldListBuilder&) {}

 protected:
  Component();
  // True once the removal hook ran (or the component is going without one).
  bool IsRemoved() const { return _removed; }
  virtual void Wake() {}
  virtual void OnRemoved() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class Transform;
  friend struct PersistentCall;
  friend class SceneManager;

  void DestroyNow() override;
  // Core's reactions to the object entering or leaving the active hierarchy
  // (Behaviour: enable/disable and routines).
  virtual void OnHierarchyActivated() {}
  virtual void OnHierarchyDeactivated() {}
  void RunRemoval();
  void DispatchMessage(std::string_view name, const std::any& argument);

  GameObject* _gameObject = nullptr;
  const ComponentType* _type = nullptr;
  bool _woken = false;
  bool _removed = false;
  std::unique_ptr<std::vector<std::pair<std::string, MessageHandler>>> _messages;
};

}  // namespace engine
