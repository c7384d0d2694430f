#pragma once
// Reads session frames (see SessionFrame) from a TCP connection's stream, for
// the poll loop of the client and the server session. A payload length the
// receive buffer can't hold ends the connection instead of being trusted.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include <asio/awaitable.hpp>

#include "lan/session/CallbackParam.h"
#include "lan/transport/ArrayPool.h"
#include "lan/transport/CancellationSource.h"
#include "lan/transport/TCPConnection.h"

namespace lan {

class FrameReader {
 public:
  // Reads exactly `size` bytes into the front of `buffer` (size must fit).
  // Returns `size`, or 0 as soon as the peer ends the stream (also after a
  // partial read). A read error, or a cancelled `cancel`, throws.
  static asio::awaitable<int32_t> ReadAsync(TCPConnection::NetworkStream& stream, std::span<uint8_t> buffer,
                                            int32_t size, CancellationSource& cancel);

  // Reads one frame from a connection's stream into a buffer rented from
  // `pool` and hands it to `deliver`; true to be polled again. False (the
  // connection then closes) at the end of the stream, on a read error, for a
  // payload length below 1 or above the receive buffer, and when the
  // connection was cancelled meanwhile.
  using Deliver = std::function<void(CallbackParam frame)>;
  static asio::awaitable<bool> Poll(TCPConnection& connection, TCPConnection::NetworkStream& stream,
                                    std::span<uint8_t> receiveBuffer, CancellationSource& cancel,
                                    std::shared_ptr<ArrayPool<uint8_t>> pool, Deliver deliver);

};

}  // namespace lan
