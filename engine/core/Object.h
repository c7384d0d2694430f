#pragma once
// Base of every engine object: scene objects, their components and data
// assets. An object has a name, an instance id that no other object of the
// same engine context ever gets, and a registry slot that handles resolve
// through (see Handle.h).
//
// Thread: main thread only. Every object belongs to the engine context that
// was current when it was made and must not outlive it.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  // Unique among all objects ever made in this engine context; never reused.
  int InstanceId() const { return _instanceId; }
  ObjectId Id() const { return _id; }

  // True once Destroy was asked for; the object is still usable (and still
  // resolves) until the destroy takes effect at the end of the frame.
  bool IsDestroyPending() const { return _destroyPending; }

  // Class name without namespaces, as texts use it.
  std::string TypeName() const;
  // "<name> (<TypeName>)": the text form starts with the name.
  virtual std::string ToString() const;

  // Destroys the object at the end of the frame in which `delaySeconds` of
  // scaled time have passed (0: this frame). A scene object takes its whole
  // tree with it. Until then it keeps working; afterwards every handle to it
  // compares equal to none. A null object is ignored.
  static void Destroy(Object* object, double delaySeconds = 0.0);
  // Destroys now, running the removal hooks before returning. Prefer Destroy
  // inside hooks: the caller's own pointers to the object dangle afterwards.
  static void DestroyImmediate(Object* object);

  // The live object with this id, or null for none and for destroyed ones.
  static Object* Resolve(ObjectId id);
  // Liveness from an opaque id, for modules that keep ids instead of
  // pointers (tween targets, callback owners).
  static bool Exists(ObjectId id) { return Resolve(id) != nullptr; }
  // Reads the object: only for a pointer known to point at memory still
  // allocated (this frame's); keep ids or handles for anything longer.
  static bool Exists(const Object* object) { return object != nullptr && Exists(object->_id); }

  // Makes an object (a data asset, typically) owned by the engine context: it
  // lives until destroyed or until the context ends. Returns a borrowed
  // pointer; keep a Handle across frames.
  template <class T, class... Args>
  static T* Create(Args&&... args) {
    static_assert(std::is_base_of_v<Object, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Adopt(std::move(owned));
    return raw;
  }

  // Every live object of type T in memory (scene objects in any state and
  // assets), in creation order. Reads the context's registry of T: costs
  // what it returns.
  template <class T>
  static std::vector<T*> FindAllObjectsOfType() {
    std::vector<T*> result;
    FindAllObjectsOfType(result);
    return result;
  }
  // The same into `out` (cleared first), for per-frame callers that keep
  // their buffer: no allocation once it is large enough.
  template <class T>
  static void FindAllObjectsOfType(std::vector<T*>& out) {
    out.clear();
    TypeRegistry* types = Types();
    if (types == nullptr) return;
    const auto& members = types->Members<T>();
    out.reserve(members.size());
    for (const TypeRegistry::Member& member : members) out.push_back(static_cast<T*>(member.typed));
  }
  // The current context's registry of live objects by type, or null without
  // a context.
  static TypeRegistry* Types();

 protected:
  explicit Object(std::string name = {});

  // Ends the object: runs its removal work and frees it when the engine
  // owns it. Called at most once, by the destroy machinery.
  virtual void DestroyNow();

 private:
  friend class ObjectRegistry;
  friend class TypeRegistry;
  friend class Engine;
  friend class GameObject;
  static void Adopt(std::unique_ptr<Object> object);

  // Ordered so the object stays as small as before the type record joined
  // (64 bytes): every scene walk reads these.
  ObjectId _id;
  std::string _name;
  // What the type registry knows of this object's class; null until classified.
  void* _typeRecord = nullptr;
  int _instanceId = 0;
  bool _destroyPending = false;
  bool _destroyed = false;
};

}  // namespace engine
