#pragma once
// The process-wide notice of a new interface selection (or none), for the
// whole run of an engine context. Nothing in the program raises it; the
// game flow's colour highlight listens to it.
//
// Thread: main thread only.

#include "engine/core/CallbackList.h"
#include "engine/core/Engine.h"

namespace engine {
class GameObject;
}

namespace vesk {

class EventSystemSelection {
 public:
  EventSystemSelection() = delete;

  using Notice = engine::CallbackList<engine::GameObject*>;
  static Notice& OnSelectionChange() { return engine::Engine::Current()->State<Notice>(); }
};

}  // namespace vesk
