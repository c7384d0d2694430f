#pragma once
// A scene-bound event with one float argument: the engine's callback list,
// given a type of its own so that a field of this type can be bound in
// scenes. Raising it (Invoke) calls every bound call in order; see
// engine/core/CallbackList.h for ownership and failures. Main thread only.

#include "engine/core/CallbackList.h"

namespace vesk {

class FloatEvent : public engine::CallbackList<float> {};

}  // namespace vesk
