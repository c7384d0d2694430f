#pragma once
// Raised when a variable's callback list changes while a dispatch walks it
// (a callback binds one of its own form to the same variable, clears the
// callbacks, or a nested dispatch drops an entry). It ends the walk and
// reaches whoever wrote the value or raised the dispatch; the write's Save is
// skipped.

#include <stdexcept>
#include <string>

namespace vesk {

class InvalidOperationError : public std::logic_error {
 public:
  explicit InvalidOperationError(const std::string& message) : std::logic_error(message) {}
};

}  // namespace vesk
