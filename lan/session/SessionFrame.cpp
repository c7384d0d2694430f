/*
 * Builds outgoing frames and splits received datagrams into them; a frame is a big-endian 16-bit
 * payload length, a 16-bit channel id and the payload. Build sizes an array from the channel's
 * estimate, lets the channel write into it, and has Seal fill in the length last. Failures after
 * renting go through Discard, so the array returns to its pool.
 */
#include "lan/session/SessionFrame.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "lan/channels/Compression.h"
#include "lan/serializer/BytePacker.h"

namespace lan {

namespace {

// Above this estimate a value can't fit one frame whatever the cipher does:
// the AES estimate is at most twice the encoding plus a block, the RSA one a
// key-sized block. Compressed values are exempt (they may shrink).
constexpr int32_t kHopelessEstimate = 2 * SessionFrame::kMaxPayload + 64;

int16_t LoadShort(const uint8_t* at) {
  // Big-endian and signed: bytes 01 2C give 300, FF FE give -2, so reserved negative channel ids
  // survive.
  return static_cast<int16_t>(static_cast<uint16_t>((at[0] << 8) | at[1]));
}

}  // namespace

// When the pool lends nothing, a fresh array is used and isRent stays false, so Release won't hand
// the pool an array it never lent.
std::vector<uint8_t> SessionFrame::Rent(ArrayPool<uint8_t>& pool, int32_t size, bool& isRent) {
  if (auto rented = pool.Rent(size)) {
    isRent = true;
    return std::move(*rented);
  }
  isRent = false;
  return std::vector<uint8_t>(static_cast<size_t>(std::max(size, 0)));
}

void SessionFrame::Release(ArrayPool<uint8_t>& pool, std::vector<uint8_t> buffer, bool isRent) {
  if (isRent) pool.Return(std::move(buffer), false);
}

bool SessionFrame::Build(const IDataChannel& channel, const std::any& data, const IEncrypter* encrypter,
                         ArrayPool<uint8_t>& pool, FrameBuffer& out, std::string& error) {
  const int32_t estimate = channel.GetDataSize(data, encrypter);
  if (estimate < 0) {
    error = "The value can't be sent on this channel.";
    return false;
  }
  const bool lz4 = channel.Compression() == lan::Compression::LZ4;
  if (!lz4 && estimate > kHopelessEstimate) {
    error = "The payload is longer than a frame can hold.";
    return false;
  }
  // The framing ToStream adds around a transformed value.
  const int64_t framing = lz4 ? 5 : (encrypter != nullptr ? 4 : 0);
  // Summed in 64 bits: an LZ4 estimate skips the limit above and could overflow an int32 here.
  const int64_t capacity = int64_t{kHeaderSize} + estimate + framing;
  if (capacity > INT32_MAX) {
    error = "The payload is longer than a frame can hold.";
    return false;
  }
  out.bytes = Rent(pool, static_cast<int32_t>(capacity), out.isRent);
  BytePacker packer(std::span<uint8_t>(out.bytes));
  // Holds the length's place, as it is known only after ToStream; Seal overwrites it.
  packer.Write(int16_t{0});
  packer.Write(channel.ChannelID());
  if (!channel.ToStream(data, packer, encrypter, error)) {
    Discard(pool, out);
    return false;
  }
  return Seal(pool, packer.Position() - kHeaderSize, packer.Position(), out, error);
}

bool SessionFrame::Seal(ArrayPool<uint8_t>& pool, int32_t payload, int32_t size, FrameBuffer& out,
                        std::string& error) {
  // Checks the bytes really written, since the estimate only ruled out hopeless sizes.
  if (payload > kMaxPayload) {
    Discard(pool, out);
    error = "The payload is longer than a frame can hold.";
    return false;
  }
  BytePacker::StoreBigEndian(out.bytes.data(), static_cast<uint16_t>(payload));
  out.size = size;
  return true;
}

void SessionFrame::Discard(ArrayPool<uint8_t>& pool, FrameBuffer& out) {
  Release(pool, std::move(out.bytes), out.isRent);
  // Also clears isRent, so a later Release of this frame can't return the array twice.
  out = {};
}

// Stops at the first malformed frame or when the visitor returns false; frames already visited
// stand. In 12 bytes, a first length of 3 ends at offset 7; a second length of 2 then finds only 1
// payload byte and ends the walk.
void SessionFrame::ForEachFrame(std::span<const uint8_t> datagram, const FrameVisitor& onFrame) {
  size_t offset = 0;
  while (offset < datagram.size()) {
    if (datagram.size() - offset < static_cast<size_t>(kHeaderSize)) return;
    const uint8_t* header = datagram.data() + offset;
    const int16_t length = LoadShort(header);
    const int16_t channelId = LoadShort(header + 2);
    if (length < 1) return;
    const size_t payloadAt = offset + kHeaderSize;
    if (static_cast<size_t>(length) > datagram.size() - payloadAt) return;
    if (!onFrame(channelId, datagram.subspan(payloadAt, static_cast<size_t>(length)))) return;
    offset = payloadAt + static_cast<size_t>(length);
  }
}

}  // namespace lan
