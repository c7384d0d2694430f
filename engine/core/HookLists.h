#pragma once
// Core's per-frame hook lists: the started, enabled, active behaviours that
// get FixedUpdate, Update and LateUpdate, and the queue of pending Start
// hooks. Walks tolerate changes made by the hooks themselves: a behaviour
// removed during a walk is skipped, one added joins from the next walk, and
// no walk allocates (the lists only grow when behaviours are added).
//
// Thread: main thread only. Owned by the engine context.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/ObjectId.h"

namespace engine {

class Behaviour;

enum class HookKind : std::uint8_t { FixedUpdate, Update, LateUpdate };

class HookLists {
 public:
  // Behaviours whose hooks currently run for `kind`.
  std::size_t Count(HookKind kind) const;

  void Add(Behaviour& behaviour);
  void Remove(Behaviour& behaviour);
  // Takes the behaviour out of one list for good: it does not override that hook.
  void MarkUnused(Behaviour& behaviour, HookKind kind);
  void QueueStart(Behaviour& behaviour);
  // Runs every pending Start, including those queued by the Starts it runs.
  void FlushStarts();
  void Run(HookKind kind);

 private:
  struct List {
    std::vector<Behaviour*> items;
    std::size_t holes = 0;
  };
  template <HookKind K>
  void RunList(List& list);
  void Compact(List& list, HookKind kind);

  List _lists[3];
  std::vector<ObjectId> _pendingStarts;
  std::vector<ObjectId> _starting;
  bool _flushing = false;
};

}  // namespace engine
