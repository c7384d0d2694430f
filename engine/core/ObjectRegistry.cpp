/*
 * Hands out slots to objects and resolves ids by matching slot index and generation. Freed slots
 * are reused, last freed first, and a raised generation keeps old ids from reaching the new
 * occupant. Deleting an owned object leads back here, since its destructor calls Unregister.
 */
#include "engine/core/ObjectRegistry.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Object.h"

namespace engine {

ObjectRegistry::~ObjectRegistry() {
  // Runs in the destructor body, while the slots and type registry that Unregister needs still
  // exist.
  FreeAll();
  BumpRetireEpoch();
}

void ObjectRegistry::Register(Object& object) {
  std::uint32_t index;
  if (!_freeSlots.empty()) {
    index = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(_slots.size());
    _slots.emplace_back();
  }
  Slot& slot = _slots[index];
  slot.object = &object;
  object._id = ObjectId{index, slot.generation};
  object._instanceId = _nextInstanceId++;
  ++_liveCount;
  _types.NoteRegistered(object);
}

void ObjectRegistry::Unregister(Object& object) {
  const ObjectId id = object._id;
  if (id.IsNone() || id.index >= _slots.size()) return;
  Slot& slot = _slots[id.index];
  // A stale id or a slot now held by another object is left alone.
  if (slot.generation != id.generation || slot.object != &object) return;
  _types.Forget(object);
  slot.object = nullptr;
  // The owner pointer (if any) is being destroyed by its caller.
  (void)slot.owned.release();
  // Id {3, 1} stops matching once slot 3 moves to generation 2. On overflow, 0 is skipped because
  // it means none.
  if (++slot.generation == 0) slot.generation = 1;
  _freeSlots.push_back(id.index);
  BumpRetireEpoch();
  // Tells the object's destructor that there is nothing left to unregister.
  object._id = ObjectId{};
  object._destroyed = true;
  --_liveCount;
}

void ObjectRegistry::TakeOwnership(std::unique_ptr<Object> object) {
  const ObjectId id = object->Id();
  assert(Resolve(id) == object.get());
  _slots[id.index].owned = std::move(object);
}

bool ObjectRegistry::Free(ObjectId id) {
  if (Resolve(id) == nullptr) return false;
  Slot& slot = _slots[id.index];
  if (!slot.owned) return false;
  // Ownership leaves the slot first, so Unregister, called from the destructor, finds no owner
  // there.
  std::unique_ptr<Object> owned = std::move(slot.owned);
  owned.reset();  // its destructor unregisters the slot
  return true;
}

void ObjectRegistry::FreeAll() {
  for (std::size_t i = _slots.size(); i-- > 0;) {
    // Indexes the vector afresh each time, as a destructor may change it.
    if (_slots[i].owned) {
      std::unique_ptr<Object> owned = std::move(_slots[i].owned);
      owned.reset();
    }
  }
}

std::vector<Object*> ObjectRegistry::LiveObjectsInCreationOrder() const {
  std::vector<Object*> result;
  result.reserve(_liveCount);
  for (const Slot& slot : _slots) {
    if (slot.object) result.push_back(slot.object);
  }
  // Slot order is not creation order: a new object may take a low slot freed by an older one.
  std::sort(result.begin(), result.end(),
            [](const Object* a, const Object* b) { return a->InstanceId() < b->InstanceId(); });
  return result;
}

}  // namespace engine
