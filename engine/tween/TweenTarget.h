#pragma once
// The identity of what a tween drives or of who owns a callback: an exact
// object key plus a liveness query. Tweens compare targets by key only (the
// tweens of a transform are not the tweens of its object); a tween whose
// target reports gone stops silently, a callback whose owner reports gone is
// skipped.

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

struct TweenTarget {
  // Compared by identity only, never dereferenced by the tween library.
  const void* key = nullptr;
  // Empty means "lives as long as the tween"; otherwise called on the main
  // thread before the tween writes a value or calls a callback.
  std::function<bool()> alive;

  TweenTarget() = default;
  TweenTarget(const void* key_, std::function<bool()> alive_ = {}) : key(key_), alive(std::move(alive_)) {}

  // An engine object (a component, a transform, a game object) as a target:
  // keyed by its address, alive while a handle to it exists.
  template <class T>
    requires std::is_base_of_v<Object, T>
  static TweenTarget Of(T& object) {
    Handle<T> handle(&object);
    return TweenTarget(&object, [handle] { return handle.Exists(); });
  }

  bool IsSet() const { return key != nullptr || static_cast<bool>(alive); }
  bool IsAlive() const { return !alive || alive(); }
};

}  // namespace engine
