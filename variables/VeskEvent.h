#pragma once
// A parameterless game-wide event kept in a data asset. While the game runs,
// BindListener appends (duplicates kept) and Dispatch calls a copy of the
// list, so a callback bound during a dispatch first runs at the next one.
// Callbacks hold their targets weakly and are dropped at the next dispatch
// once the target is destroyed. Outside play, binding is ignored and a
// dispatch or clean empties the lists. An event has no value, no
// persistence and the text "".
//
// Ownership: the engine context owns the asset. Thread: main thread only.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldList.h"
#include "variables/VeskCallback.h"
#include "variables/VeskDataAsset.h"

namespace vesk {

class VeskEvent : public VeskDataAsset {
 public:
  using Callback = VeskCallback<>;

  VeskEvent() = default;

  // A note for the designers; nothing reads it.
  std::string description;

  static void DeclareFields(engine::FieldListBuilder& f) {
    VeskDataAsset::DeclareFields(f);
    f.Add("description", &VeskEvent::description);
  }

  void Dispatch() override;
  void CleanCallbacks() override;
  void OnAssetEnabled() override { _isVeskEvent = true; }

  virtual void BindListener(Callback callback);
  template <class C>
    requires std::is_base_of_v<engine::Object, C>
  void BindListener(C* target, void (C::*method)()) {
    BindListener(Callback(target, method));
  }
  // Removes one occurrence of the callback's target from the listeners.
  virtual void RemoveTarget(const Callback& callback);

  // Display values for the designers' inspector.
  bool _isPlaying() const;
  std::string _dispatchText() const { return "Dispatch (" + std::to_string(_callbacks.size()) + ")"; }
  std::string _listenersText() const { return "Listeners [" + std::to_string(_listeners.size()) + "]"; }

  const std::vector<engine::ObjectId>& Listeners() const { return _listeners; }
  std::size_t CallbackCount() const { return _callbacks.size(); }
  bool IsVeskEvent() const { return _isVeskEvent; }

 private:
  std::vector<engine::ObjectId> _listeners;
  // Shared so that the copy a dispatch walks costs no callback copies.
  std::vector<std::shared_ptr<const Callback>> _callbacks;
  bool _isVeskEvent = false;
};

}  // namespace vesk
