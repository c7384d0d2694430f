/*
 * Runs each pending Start once and then the per-frame hooks of the started behaviours, with one
 * list per HookKind. QueueStart stores an id, FlushStarts resolves it, calls Start and passes the
 * behaviour to Add. Removal leaves a null hole instead of shifting entries, so a running walk
 * keeps its indices, and RunList compacts afterwards. Throughout, a behaviour's _hookSlots[k] must
 * be the index of its own entry in list k, or kNoSlot.
 */
#include "engine/core/HookLists.h"

#include <cassert>

#include "engine/core/Behaviour.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Object.h"

namespace engine {

std::size_t HookLists::Count(HookKind kind) const {
  const List& list = _lists[static_cast<int>(kind)];
  // Holes still occupy entries: five items with two holes count as three.
  return list.items.size() - list.holes;
}

void HookLists::Add(Behaviour& behaviour) {
  for (int k = 0; k < 3; ++k) {
    // Bit k stands for the HookKind of value k, so LateUpdate is 1 << 2 = 4. The slot test below
    // makes a repeated Add harmless.
    if (behaviour._unusedHooks & (1u << k)) continue;
    if (behaviour._hookSlots[k] != Behaviour::kNoSlot) continue;
    List& list = _lists[k];
    behaviour._hookSlots[k] = static_cast<std::uint32_t>(list.items.size());
    list.items.push_back(&behaviour);
  }
}

void HookLists::Remove(Behaviour& behaviour) {
  for (int k = 0; k < 3; ++k) {
    std::uint32_t& slot = behaviour._hookSlots[k];
    if (slot == Behaviour::kNoSlot) continue;
    List& list = _lists[k];
    assert(slot < list.items.size() && list.items[slot] == &behaviour);
    list.items[slot] = nullptr;
    ++list.holes;
    slot = Behaviour::kNoSlot;
  }
}

void HookLists::MarkUnused(Behaviour& behaviour, HookKind kind) {
  const int k = static_cast<int>(kind);
  // The bit outlasts the slot, so a later Add after a disable and enable skips this list too.
  behaviour._unusedHooks |= static_cast<std::uint8_t>(1u << k);
  std::uint32_t& slot = behaviour._hookSlots[k];
  if (slot == Behaviour::kNoSlot) return;
  List& list = _lists[k];
  list.items[slot] = nullptr;
  ++list.holes;
  slot = Behaviour::kNoSlot;
}

void HookLists::QueueStart(Behaviour& behaviour) {
  if (behaviour._startQueued || behaviour._started) return;
  behaviour._startQueued = true;
  _pendingStarts.push_back(behaviour.Id());
}

void HookLists::FlushStarts() {
  // A nested call from a Start returns at once; the outer loop picks up whatever that Start
  // queued.
  if (_flushing) return;
  _flushing = true;
  while (!_pendingStarts.empty()) {
    // Starts run from one buffer while new ids go into the other, so queueing cannot invalidate
    // the loop below.
    _starting.swap(_pendingStarts);
    for (ObjectId id : _starting) {
      auto* behaviour = static_cast<Behaviour*>(Object::Resolve(id));
      if (behaviour == nullptr) continue;
      behaviour->_startQueued = false;
      // Disabled again before its start: the next enable queues it again.
      if (!behaviour->_enableActive || behaviour->_started) continue;
      // Set before the call, so a Start that disables and enables its behaviour does not queue it
      // again.
      behaviour->_started = true;
      GuardedCall(behaviour, [behaviour] { behaviour->Start(); });
      // Start may have disabled or destroyed it.
      if (auto* alive = static_cast<Behaviour*>(Object::Resolve(id)); alive && alive->_enableActive) Add(*alive);
    }
    _starting.clear();
  }
  _flushing = false;
}

template <HookKind K>
void HookLists::RunList(List& list) {
  // Only the pointer array and each behaviour's vtable are touched: a
  // behaviour that does not override the hook takes itself out of the list
  // from the Behaviour version of the hook (MarkUnused).
  const std::size_t count = list.items.size();
  // The count is fixed up front, so a behaviour added by a hook waits for the next walk. Indexing,
  // unlike an iterator, survives a reallocation by push_back.
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = list.items[i];
    if (behaviour == nullptr) continue;
    try {
      if constexpr (K == HookKind::FixedUpdate) {
        behaviour->FixedUpdate();
      } else if constexpr (K == HookKind::Update) {
        behaviour->Update();
      } else {
        behaviour->LateUpdate();
      }
    } catch (const std::exception& error) {
      // Read from the list again: if the hook removed its behaviour before throwing, the entry is
      // null and no stale pointer is passed on.
      Log::Error(error.what(), list.items[i]);
    } catch (...) {
      Log::Error("Unknown exception", list.items[i]);
    }
  }
  if (list.holes > 0) Compact(list, K);
}

void HookLists::Run(HookKind kind) {
  List& list = _lists[static_cast<int>(kind)];
  switch (kind) {
    case HookKind::FixedUpdate: RunList<HookKind::FixedUpdate>(list); break;
    case HookKind::Update: RunList<HookKind::Update>(list); break;
    case HookKind::LateUpdate: RunList<HookKind::LateUpdate>(list); break;
  }
}

// Closes holes in place and keeps the order: [A, null, B] becomes [A, B], and B's slot changes
// from 2 to 1. Without the new slot numbers, Remove would clear the wrong entry.
void HookLists::Compact(List& list, HookKind kind) {
  const int k = static_cast<int>(kind);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    Behaviour* behaviour = list.items[i];
    if (behaviour == nullptr) continue;
    behaviour->_hookSlots[k] = static_cast<std::uint32_t>(kept);
    list.items[kept++] = behaviour;
  }
  list.items.resize(kept);
  list.holes = 0;
}

}  // namespace engine
