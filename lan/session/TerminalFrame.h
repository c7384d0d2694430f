#pragma once
// The connectionless terminal's frame (UDP only, one frame per datagram as
// sent):
//   int16 payload length | channel id as a zigzag varint (1 to 3 bytes) | payload
// big-endian; the payload is the channel's encoding, never encrypted.
//
// Read frames are outside input: lengths and the varint are bounds-checked
// and a malformed frame drops the rest of its datagram.

#include <any>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "lan/channels/IDataChannel.h"
#include "lan/session/FrameBuffer.h"
#include "lan/transport/ArrayPool.h"

namespace lan {

class TerminalFrame {
 public:
  static constexpr int32_t kMaxPayload = 32767;

  // Writes one frame of `data` on `channel` without encryption into an array
  // rented from `pool` (or a new one). False with `error` set, nothing kept,
  // when the channel can't encode the value or the payload exceeds kMaxPayload.
  static bool Build(const IDataChannel& channel, const std::any& data, ArrayPool<uint8_t>& pool, FrameBuffer& out,
                    std::string& error);

  // Walks the frames of one datagram as SessionFrame::ForEachFrame does, with
  // this frame's header. A varint longer than 3 bytes or above 16 bits drops
  // the rest of the datagram.
  using FrameVisitor = std::function<bool(int16_t channelId, std::span<const uint8_t> payload)>;
  static void ForEachFrame(std::span<const uint8_t> datagram, const FrameVisitor& onFrame);
};

}  // namespace lan
