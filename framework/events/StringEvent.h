#pragma once
// A scene-bound event with one text argument: the engine's callback list,
// given a type of its own so that a field of this type can be bound in
// scenes. Raising it (Invoke) calls every bound call in order; see
// engine/core/CallbackList.h for ownership and failures. Main thread only.

#include <string>

#include "engine/core/CallbackList.h"

namespace vesk {

class StringEvent : public engine::CallbackList<std::string> {};

}  // namespace vesk
