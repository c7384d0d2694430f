#pragma once
// The slot table behind handles: one slot per live object, with a generation
// that changes when the object goes, so stale ids stop resolving. Owns the
// objects handed to it (scene objects and assets made through the engine);
// components are owned by their scene object and only registered here.
//
// Thread: main thread only.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Object;

class ObjectRegistry {
 public:
  ObjectRegistry() { BumpRetireEpoch(); }
  ~ObjectRegistry();
  ObjectRegistry(const ObjectRegistry&) = delete;
  ObjectRegistry& operator=(const ObjectRegistry&) = delete;

  // Gives the object a slot and an instance id. Called by Object's constructor.
  void Register(Object& object);
  // Frees the slot; every id of it stops resolving. Called when the object
  // ends (its destructor, or its destroy when the registry does not own it).
  void Unregister(Object& object);

  Object* Resolve(ObjectId id) const {
    if (id.index >= _slots.size()) return nullptr;
    const Slot& slot = _slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }

  void TakeOwnership(std::unique_ptr<Object> object);
  // Deletes an owned object; returns false when the registry does not own it.
  bool Free(ObjectId id);
  // Deletes every owned object that is still alive, newest first.
  void FreeAll();

  // The live objects by type (lookups by type read it).
  TypeRegistry& Types() { return _types; }

  std::size_t LiveCount() const { return _liveCount; }

  // Process-wide: changes whenever an id stops resolving in any registry, and
  // when a registry is made or destroyed. Unchanged means every id that
  // resolved in a registry still does, so whoever caches "these ids exist"
  // (with the context they were checked in) need not look again.
  static std::uint64_t RetireEpoch() { return s_retireEpoch.load(std::memory_order_relaxed); }
  // Live objects by ascending instance id.
  std::vector<Object*> LiveObjectsInCreationOrder() const;

 private:
  static void BumpRetireEpoch() { s_retireEpoch.fetch_add(1, std::memory_order_relaxed); }
  // Starts at 1, so 0 never matches.
  static inline std::atomic<std::uint64_t> s_retireEpoch{1};

  struct Slot {
    Object* object = nullptr;
    std::unique_ptr<Object> owned;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> _slots;
  std::vector<std::uint32_t> _freeSlots;
  std::size_t _liveCount = 0;
  int _nextInstanceId = 1;
  TypeRegistry _types{*this};
};

}  // namespace engine
