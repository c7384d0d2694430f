#pragma once
// The live objects of each type that is looked up by type, kept up to date as
// objects are made and go, so a lookup costs what it returns instead of a
// walk with a cast over every object.
//
// A type's list is made on its first lookup (one pass over the live objects)
// and holds every live object that casts to the type, by ascending instance
// id: creation order, without sorting. Each object's exact class is matched
// against the looked-up types once per class, not once per object. Objects
// are classified when they are finished (made through Object::Create,
// GameObject creation, AddComponent or Instantiate) and otherwise before the
// next lookup; an object that goes leaves a hole, dropped on the next read.
//
// Thread: main thread only. Owned by the object registry of one context.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ObjectId.h"

namespace engine {

class Object;
class ObjectRegistry;

class TypeRegistry {
 public:
  struct Member {
    int instanceId = 0;
    Object* object = nullptr;
    // The object as the looked-up type (the cast's result).
    void* typed = nullptr;
  };

  explicit TypeRegistry(ObjectRegistry& objects);
  ~TypeRegistry();
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

  // Every live object that casts to T, in creation order. The reference is
  // good until the next object is made, goes or is looked up: copy it before
  // running anything that may do that.
  template <class T>
  const std::vector<Member>& Members() {
    return Read(KeyOf<T>(), [](Object& object) -> void* { return dynamic_cast<T*>(&object); });
  }

  // Called by the object registry as an object gets its slot (its class is
  // not known yet: it is still being built).
  void NoteRegistered(Object& object);
  // The object is fully built: classified now (again, when a lookup during its
  // construction saw a base class of it).
  void NoteFinished(Object& object);
  // The object goes: out of every list.
  void Forget(Object& object);

 private:
  using Cast = void* (*)(Object&);
  struct List {
    Cast cast = nullptr;
    std::vector<Member> members;
    std::size_t holes = 0;
  };
  // What is known of one exact class: the lists its objects belong to.
  struct ClassRecord {
    const std::type_info* type = nullptr;
    std::vector<std::uint32_t> lists;
    // How many of the lists (in the order they were made) it was matched against.
    std::size_t matched = 0;
  };

  template <class T>
  static std::uint32_t KeyOf() {
    static const std::uint32_t key = NextKey();
    return key;
  }
  static std::uint32_t NextKey();

  const std::vector<Member>& Read(std::uint32_t key, Cast cast);
  void MakeList(std::uint32_t key, Cast cast);
  void FlushRegistered();
  void Classify(Object& object);
  // Matches the record against the lists made since it was last matched;
  // `sample` is an object of its class.
  void MatchNewLists(ClassRecord& record, Object& sample);
  void Insert(List& list, Object& object);

  ObjectRegistry& _objects;
  std::vector<std::unique_ptr<List>> _lists;  // by key; null until looked up
  std::vector<std::uint32_t> _listOrder;      // keys in the order the lists were made
  std::unordered_map<std::type_index, std::unique_ptr<ClassRecord>> _classes;
  std::vector<ObjectId> _registered;          // not classified yet
};

}  // namespace engine
