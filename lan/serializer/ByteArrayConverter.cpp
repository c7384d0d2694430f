/*
 * Encodes a byte array as its count followed by the raw bytes in one block. Reading and skipping
 * leave the count check to CountedRead, at one byte per element.
 */
#include "lan/serializer/ByteArrayConverter.h"

#include <climits>

#include "lan/serializer/CountedRead.h"

namespace lan {

bool ByteArrayConverter::SerializeValue(BytePacker& packer, const std::vector<uint8_t>& data) const {
  // The 4 is the count's own size: the longest array accepted makes ValueDataSize exactly
  // INT32_MAX, so no encodable array needs a clamped size.
  if (data.size() > static_cast<size_t>(INT32_MAX) - 4) return packer.Fail(CountedRead::kTooMany);
  if (!packer.Write(static_cast<int32_t>(data.size()))) return false;
  return packer.Write(std::span<const uint8_t>(data));
}

bool ByteArrayConverter::DeserializeValue(BytePacker& packer, std::vector<uint8_t>& out) const {
  int32_t count = 0;
  if (!CountedRead::ReadCount(packer, 1, count)) return false;
  if (count <= 0) {
    out.clear();
    return true;
  }
  return packer.ReadByteArray(out, count);
}

int32_t ByteArrayConverter::ValueDataSize(const std::vector<uint8_t>& data) const {
  return AddSize(4, static_cast<int64_t>(data.size()));
}

bool ByteArrayConverter::SkipValue(BytePacker& packer, int32_t& size) const {
  return CountedRead::SkipBytes(packer, size);
}

}  // namespace lan
