#pragma once
// The error a sampler raises when it is asked for results it does not hold
// yet (a use before initialisation). Distinct from std::invalid_argument so
// that callers can tell a bad argument from a missing state.

#include <stdexcept>
#include <string>

namespace vesk {

class NullReferenceError : public std::logic_error {
 public:
  explicit NullReferenceError(const std::string& message) : std::logic_error(message) {}
};

}  // namespace vesk
