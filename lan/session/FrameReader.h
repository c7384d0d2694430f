#pragma once
// Reads session frames (see SessionFrame) from a TCP connection's stream, for
// the poll loop of the client and the server session. A payload length the
// receive buffer can't hold ends the connection instead of being trusted.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <asio/awaitable.hpp>

#include "lan/session/CallbackParam.h"
#include "lan/transport/ArrayPool.h"
#include "lan/transport/CancellationSource.h"
#include "lan/transport/TCPConnection.h"

namespace lan {

// One per connection: it keeps the bytes read past the last whole frame.
class FrameReader {
 public:
  // Reads what the stream holds, as much as fits its own buffer at once,
  // and hands every whole frame in it, in order, to `deliver`, each in a
  // buffer rented from `pool`; true to be polled again. False (the
  // connection then closes) at the end of the stream, on a read error, for a
  // payload length below 1 or above the receive buffer, and when the
  // connection was cancelled meanwhile.
  using Deliver = std::function<void(CallbackParam frame)>;
  asio::awaitable<bool> Poll(TCPConnection& connection, TCPConnection::NetworkStream& stream,
                             std::span<uint8_t> receiveBuffer, CancellationSource& cancel,
                             const std::shared_ptr<ArrayPool<uint8_t>>& pool, const Deliver& deliver);

 private:
  // At least this much is read at once, so that one read takes many small
  // frames.
  static constexpr size_t kMinimumReadBytes = 64 * 1024;

  std::vector<uint8_t> _buffer;
  size_t _begin = 0;  // the first byte not yet delivered
  size_t _end = 0;    // one past the last byte read
};

}  // namespace lan
