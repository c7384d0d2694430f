#pragma once
// A scene-bound event with one 32-bit integer argument: the engine's callback list,
// given a type of its own so that a field of this type can be bound in
// scenes. Raising it (Invoke) calls every bound call in order; see
// engine/core/CallbackList.h for ownership and failures. Main thread only.

#include <cstdint>

#include "engine/core/CallbackList.h"

namespace vesk {

class IntEvent : public engine::CallbackList<std::int32_t> {};

}  // namespace vesk
