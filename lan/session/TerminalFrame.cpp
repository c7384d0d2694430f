/*
 * Turns one value into a length-prefixed frame, and splits a received datagram back into channel
 * ids and payloads. Build writes a zero in place of the length, then the id and the payload, and
 * lets SessionFrame::Seal fill in the length once it is known. ForEachFrame parses in place: the
 * spans it hands to the visitor point into the caller's datagram.
 */
#include "lan/session/TerminalFrame.h"

#include <utility>

#include "lan/channels/Compression.h"
#include "lan/serializer/BytePacker.h"
#include "lan/serializer/VarintBitConverter.h"
#include "lan/session/SessionFrame.h"

namespace lan {

namespace {

constexpr int32_t kLengthSize = 2;
constexpr int32_t kMaxVarintSize = 3;
// SessionFrame::Seal checks this frame's length field too.
static_assert(TerminalFrame::kMaxPayload == SessionFrame::kMaxPayload);

// The zigzag varint of a signed 16-bit id, read by hand so that a hostile
// datagram can't make it run on: at most 3 bytes, at most 16 bits.
bool ReadChannelId(std::span<const uint8_t> bytes, int16_t& id, size_t& used) {
  uint32_t value = 0;
  for (size_t i = 0; i < static_cast<size_t>(kMaxVarintSize); ++i) {
    if (i >= bytes.size()) return false;
    const uint8_t byte = bytes[i];
    // Seven bits per byte, lowest group first: AC 02 gives 44 + (2 << 7) = 300, which unzigzags to
    // 150; 01 gives -1.
    value |= static_cast<uint32_t>(byte & 0x7F) << (7 * i);
    if ((byte & 0x80) == 0) {
      // Three bytes hold 21 bits: FF FF 03 is 65535 (id -32768) and passes, FF FF 04 is 81919 and
      // fails.
      if (value > 0xFFFF) return false;
      const auto zigzag = static_cast<uint16_t>(value);
      id = static_cast<int16_t>(static_cast<uint16_t>((zigzag >> 1) ^ (0u - (zigzag & 1u))));
      used = i + 1;
      return true;
    }
  }
  return false;
}

}  // namespace

bool TerminalFrame::Build(const IDataChannel& channel, const std::any& data, ArrayPool<uint8_t>& pool,
                          FrameBuffer& out, std::string& error) {
  const int32_t estimate = channel.GetDataSize(data, nullptr);
  if (estimate < 0) {
    error = "The value can't be sent on this channel.";
    return false;
  }
  const bool lz4 = channel.Compression() == lan::Compression::LZ4;
  if (!lz4 && estimate > kMaxPayload) {
    error = "The payload is longer than a frame can hold.";
    return false;
  }
  // An LZ4 estimate has not been held to kMaxPayload, so the sum is taken in 64 bits; Seal checks
  // the size really written.
  const int64_t capacity = int64_t{kLengthSize} + kMaxVarintSize + estimate + (lz4 ? 5 : 0);
  if (capacity > INT32_MAX) {
    error = "The payload is longer than a frame can hold.";
    return false;
  }
  out.bytes = SessionFrame::Rent(pool, static_cast<int32_t>(capacity), out.isRent);
  BytePacker packer(std::span<uint8_t>(out.bytes));
  packer.Write(int16_t{0});
  int32_t varintSize = 0;
  if (!VarintBitConverter::SerializeShort(channel.ChannelID(), packer, varintSize) ||
      !channel.ToStream(data, packer, nullptr, error)) {
    if (error.empty()) error = packer.Error();
    SessionFrame::Discard(pool, out);
    return false;
  }
  // With a 2-byte id and 100 payload bytes the position is 104, so the length is 104 - 2 - 2 =
  // 100.
  return SessionFrame::Seal(pool, packer.Position() - kLengthSize - varintSize, packer.Position(), out, error);
}

void TerminalFrame::ForEachFrame(std::span<const uint8_t> datagram, const FrameVisitor& onFrame) {
  size_t offset = 0;
  while (offset < datagram.size()) {
    // The shortest frame is 3 bytes: the length, a 1-byte id and an empty payload, which is
    // accepted here.
    if (datagram.size() - offset < static_cast<size_t>(kLengthSize) + 1) return;
    const uint8_t* at = datagram.data() + offset;
    const auto length = static_cast<int16_t>(static_cast<uint16_t>((at[0] << 8) | at[1]));
    if (length < 0) return;
    int16_t channelId = 0;
    size_t varintSize = 0;
    if (!ReadChannelId(datagram.subspan(offset + kLengthSize), channelId, varintSize)) return;
    const size_t payloadAt = offset + kLengthSize + varintSize;
    // The subtraction can't wrap, because ReadChannelId consumed only bytes that are there.
    if (static_cast<size_t>(length) > datagram.size() - payloadAt) return;
    if (!onFrame(channelId, datagram.subspan(payloadAt, static_cast<size_t>(length)))) return;
    offset = payloadAt + static_cast<size_t>(length);
  }
}

}  // namespace lan
