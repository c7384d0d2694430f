#pragma once
// Which senders a session accepts a channel's messages from. The channel only
// carries the setting; the sessions apply it.

#include <cstdint>

namespace lan {

enum class CheckMode : int32_t {
  Sequre = 0,  // only from the known peer's address
  Speedy = 1,  // from any address
};

}  // namespace lan
