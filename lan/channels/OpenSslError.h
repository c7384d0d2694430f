#pragma once
// Turns OpenSSL's thread-local error queue into one message and empties it,
// so a later failure on the same thread does not report an old error.

#include <string>
#include <string_view>

namespace lan {

// The reason of the oldest queued error, or `fallback` when the queue is empty.
std::string OpenSslError(std::string_view fallback);

}  // namespace lan
