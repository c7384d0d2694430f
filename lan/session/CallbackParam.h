#pragma once
// One TCP frame on its way from a connection's poll loop to the session's
// handler on the main thread. `buffer` holds the payload from index 0;
// `isRent` says it came from the session's pool and goes back to it after
// the handler (also when the frame is skipped).

#include <cstdint>
#include <vector>

#include "lan/transport/IPEndPoint.h"

namespace lan {

struct CallbackParam {
  IPEndPoint endPoint;
  int16_t channelId = 0;
  std::vector<uint8_t> buffer;
  int32_t size = 0;
  bool isRent = false;
};

}  // namespace lan
