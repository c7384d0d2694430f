#pragma once
// Runs game code so that an exception escaping it is logged (its text, with
// `context`) and the caller goes on.

#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

template <class F>
void GuardedCall(const Object* context, F&& function) noexcept {
  try {
    std::forward<F>(function)();
  } catch (const std::exception& error) {
    Log::Error(error.what(), context);
  } catch (...) {
    Log::Error("Unknown exception", context);
  }
}

}  // namespace engine
