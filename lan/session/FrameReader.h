#pragma once
// Reads session frames (see SessionFrame) from a TCP connection's stream, for
// the poll loop of the client and the server session. A payload length the
// receive buffer can't hold ends the connection instead of being trusted.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include <asio/awaitable.hpp>

#include "lan/transport/CancellationSource.h"
#include "lan/transport/TCPConnection.h"

namespace lan {

// One per connection: it keeps the bytes read past the last whole frame.
class FrameReader {
 public:
  // Reads what the stream holds, as much as fits its own buffer at once,
  // and hands every whole frame in it, in order, to `deliver`: the channel
  // id and a view of the payload in the reader's buffer, valid for that call
  // only (a frame kept for later is copied). True to be polled again. False
  // (the connection then closes) at the end of the stream, on a read error,
  // for a payload length below 1 or above the receive buffer, and when
  // `cancel` was cancelled meanwhile; no frame is handed on after that.
  using Deliver = std::function<void(int16_t channelId, std::span<const uint8_t> payload)>;
  asio::awaitable<bool> Poll(TCPConnection::NetworkStream& stream, std::span<uint8_t> receiveBuffer,
                             CancellationSource& cancel, const Deliver& deliver);

 private:
  // At least this much is read at once, so that one read takes many small
  // frames.
  static constexpr size_t kMinimumReadBytes = 64 * 1024;

  std::vector<uint8_t> _buffer;
  size_t _begin = 0;  // the first byte not yet delivered
  size_t _end = 0;    // one past the last byte read
};

}  // namespace lan
