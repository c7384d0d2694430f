/*
 * Keeps the bound callbacks and, apart from them, the ids of targets that existed at binding; a
 * callback without a target adds no id, so the two lists can differ in length. A dispatch first
 * cleans both lists, then walks a copy, so a callback may bind others while it runs.
 */
#include "variables/VeskEvent.h"

#include <utility>

#include "engine/core/Application.h"

namespace vesk {

namespace {

bool Playing() { return engine::Application::Current().IsPlaying(); }

}  // namespace

bool VeskEvent::_isPlaying() const { return Playing(); }

void VeskEvent::BindListener(Callback callback) {
  if (!Playing() || !callback.HasOperation()) return;
  // Both are read before the move below, which may leave `callback` without its target.
  const bool recordTarget = callback.HasTarget() && callback.TargetExists();
  const engine::ObjectId target = callback.Target();
  _callbacks.push_back(std::make_shared<const Callback>(std::move(callback)));
  if (recordTarget) _listeners.push_back(target);
}

void VeskEvent::RemoveTarget(const Callback& callback) {
  const engine::ObjectId target = callback.Target();
  if (target.IsNone()) return;
  for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
    if (*it == target) {
      _listeners.erase(it);
      return;
    }
  }
}

void VeskEvent::CleanCallbacks() {
  if (!Playing()) {
    _callbacks.clear();
    _listeners.clear();
    return;
  }
  // Walked backwards, so that an erase shifts only entries already visited.
  for (std::size_t i = _callbacks.size(); i-- > 0;) {
    if (!_callbacks[i]->IsDead()) continue;
    // Shares ownership, so the callback outlives both the virtual RemoveTarget call and the erase.
    const std::shared_ptr<const Callback> entry = _callbacks[i];
    RemoveTarget(*entry);
    _callbacks.erase(_callbacks.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (std::size_t i = _listeners.size(); i-- > 0;) {
    if (_listeners[i].IsNone() || !engine::Object::Exists(_listeners[i])) {
      _listeners.erase(_listeners.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void VeskEvent::Dispatch() {
  CleanCallbacks();
  const std::vector<std::shared_ptr<const Callback>> walk = _callbacks;
  for (const std::shared_ptr<const Callback>& callback : walk) (*callback)();
  if (OnStringValueChanged.HasSubscribers()) OnStringValueChanged.Raise(std::string());
}

}  // namespace vesk
