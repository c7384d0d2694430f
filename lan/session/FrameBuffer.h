#pragma once
// One frame built for sending: the bytes, how many of them are the frame, and
// whether the array was lent by the session's pool (and goes back to it once
// the send has completed).

#include <cstdint>
#include <vector>

namespace lan {

struct FrameBuffer {
  std::vector<uint8_t> bytes;
  int32_t size = 0;
  bool isRent = false;
};

}  // namespace lan
