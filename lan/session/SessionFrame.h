#pragma once
// The session frame shared by the client and the server session, on TCP and
// UDP alike:
//   int16 payload length (1..32767) | int16 channel id | payload
// all big-endian. A datagram holds one or more whole frames back to back.
//
// Everything read here is outside input: every length is checked against the
// bytes actually there, and a malformed frame is dropped (with the rest of a
// datagram, or by ending a TCP connection), never trusted. FrameReader reads
// the same frames from a TCP stream.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "lan/channels/IDataChannel.h"
#include "lan/channels/IEncrypter.h"
#include "lan/session/FrameBuffer.h"
#include "lan/transport/ArrayPool.h"

namespace lan {

class SessionFrame {
 public:
  static constexpr int32_t kHeaderSize = 4;
  static constexpr int32_t kMaxPayload = 32767;

  // Writes one frame of `data` on `channel` into an array rented from `pool`
  // (a new array, isRent false, when the pool has none of that size): the
  // header's placeholder and channel id, the channel's payload from offset 4,
  // then the payload length. False with `error` set, and the array already
  // given back, when the channel can't encode the value or the payload is
  // longer than kMaxPayload.
  static bool Build(const IDataChannel& channel, const std::any& data, const IEncrypter* encrypter,
                    ArrayPool<uint8_t>& pool, FrameBuffer& out, std::string& error);

  // Walks the frames of one datagram in order, calling `onFrame` with each
  // frame's channel id and payload. A remainder shorter than a header, a
  // payload length below 1 and a payload running past the end drop the rest
  // of the datagram; so does `onFrame` returning false.
  using FrameVisitor = std::function<bool(int16_t channelId, std::span<const uint8_t> payload)>;
  static void ForEachFrame(std::span<const uint8_t> datagram, const FrameVisitor& onFrame);

  // A rented array back to its pool; anything else is dropped.
  static void Release(ArrayPool<uint8_t>& pool, std::vector<uint8_t> buffer, bool isRent);

  // A buffer of at least `size` bytes: rented, or new when the pool has none.
  static std::vector<uint8_t> Rent(ArrayPool<uint8_t>& pool, int32_t size, bool& isRent);

  // The last step of building a frame that starts with this frame's int16
  // payload length (the terminal frame does too): stores `payload` in the
  // first two bytes of `out` and `size` as the frame's size. False with
  // `error` set, and `out` discarded, when `payload` exceeds kMaxPayload.
  static bool Seal(ArrayPool<uint8_t>& pool, int32_t payload, int32_t size, FrameBuffer& out, std::string& error);

  // Gives the array of a frame that won't be sent back (see Release) and
  // empties `out`.
  static void Discard(ArrayPool<uint8_t>& pool, FrameBuffer& out);
};

}  // namespace lan
