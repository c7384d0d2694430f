#pragma once
// Raised when a session is asked for something its role forbids (a server
// sending on an RSA channel, a client receiving on one). It ends only the
// send or the handling of that one frame.

#include <stdexcept>
#include <string>

namespace lan {

class InvalidOperationError : public std::logic_error {
 public:
  explicit InvalidOperationError(const std::string& message) : std::logic_error(message) {}
};

}  // namespace lan
