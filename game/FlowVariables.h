#pragma once
// Small helpers the game flow uses on the game data's variable and event
// references: each does without a reference whose asset is missing. Integer
// sums wrap in 32 bits as a 32-bit signed integer would, without undefined
// behaviour.
//
// Thread: main thread only.

#include <cstdint>
#include <utility>

#include "engine/core/Handle.h"
#include "variables/VeskEvent.h"
#include "variables/VeskInt.h"

namespace vesk {

class FlowVariables {
 public:
  FlowVariables() = delete;

  // Writes (and so notifies) when the variable exists.
  template <class V, class T>
  static void Assign(const engine::Handle<V>& variable, T&& value) {
    if (V* target = variable.Get()) target->value(std::forward<T>(value));
  }
  // The value, or `fallback` without a variable.
  template <class V, class T>
  static T ValueOr(const engine::Handle<V>& variable, T fallback) {
    if (const V* source = variable.Get()) return static_cast<T>(source->value());
    return fallback;
  }
  static std::int32_t WrapSum(std::int64_t a, std::int64_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
  }
  static std::int32_t WrapProduct(std::int64_t a, std::int64_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
  }
  // variable += delta, wrapping.
  static void Add(const engine::Handle<VeskInt>& variable, std::int64_t delta) {
    if (VeskInt* target = variable.Get()) target->value(WrapSum(target->value(), delta));
  }
  static void Raise(const engine::Handle<VeskEvent>& event) {
    if (VeskEvent* target = event.Get()) target->Dispatch();
  }
};

}  // namespace vesk
