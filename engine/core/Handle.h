#pragma once
// Weak, generation-checked references to engine objects. A handle is one of
// three things: none (never pointed anywhere), alive, or destroyed (its
// object is gone). `IsNone()` asks the first question only; `Exists()` (and
// the bool conversion, and comparison with nullptr) treat destroyed as
// absent. Keep handles, not pointers, in anything that lives across frames.

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/ObjectId.h"

namespace engine {

class HandleBase {
 public:
  ObjectId Id() const { return _id; }
  // Never pointed at an object ("is none"): a destroyed object's handle is not none.
  bool IsNone() const { return _id.IsNone(); }
  // Points at a live object.
  bool Exists() const { return Object::Resolve(_id) != nullptr; }
  Object* GetObject() const { return Object::Resolve(_id); }
  // Repoints the handle; the caller guarantees the id's object has the
  // handle's type (field loading and copy redirection check that first).
  void SetId(ObjectId id) { _id = id; }

 protected:
  HandleBase() = default;
  explicit HandleBase(ObjectId id) : _id(id) {}
  ObjectId _id;
};

template <class T>
class Handle : public HandleBase {
 public:
  using Type = T;
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) : HandleBase(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Handle(const Handle<U>& other) : Handle(other.Get()) {
    if (!other.Exists()) _id = other.Id();
  }

  // The object, or null when none or destroyed.
  T* Get() const { return static_cast<T*>(GetObject()); }
  T* operator->() const {
    T* object = Get();
    assert(object != nullptr && "dereferencing a handle whose object does not exist");
    return object;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Exists(); }

  // Equal when they name the same object; every handle whose object does not
  // exist equals every other such handle and nullptr.
  friend bool operator==(const Handle& a, const Handle& b) {
    const bool aLive = a.Exists();
    const bool bLive = b.Exists();
    if (!aLive || !bLive) return aLive == bLive;
    return a._id == b._id;
  }
  friend bool operator==(const Handle& a, std::nullptr_t) { return !a.Exists(); }
  friend bool operator==(const Handle& a, const T* object) { return a.Get() == object && (object || !a.Exists()); }
};

}  // namespace engine
