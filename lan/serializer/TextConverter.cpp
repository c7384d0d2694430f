/*
 * Frames text as a byte count and a body, leaving the character set to the derived class's hooks.
 * Writing measures first, reserves that many bytes and lets Encode fill them.
 */
#include "lan/serializer/TextConverter.h"

#include <climits>

#include "lan/serializer/CountedRead.h"

namespace lan {

bool TextConverter::SerializeValue(BytePacker& packer, const std::string& data) const {
  const size_t length = EncodedLength(data);
  // Keeping 4 bytes back for the count lets the whole encoding fit an int32 size.
  if (length > static_cast<size_t>(INT32_MAX) - 4) return packer.Fail(CountedRead::kTooMany);
  if (!packer.Write(static_cast<int32_t>(length))) return false;
  uint8_t* out = packer.Reserve(static_cast<int32_t>(length));
  if (out == nullptr) return false;
  Encode(data, out);
  return true;
}

bool TextConverter::DeserializeValue(BytePacker& packer, std::string& out) const {
  int32_t count = 0;
  if (!CountedRead::ReadCount(packer, 1, count)) return false;
  // Null and empty both end as an empty string here.
  if (count <= 0) {
    out.clear();
    return true;
  }
  const uint8_t* bytes = packer.Take(count);
  if (bytes == nullptr) return false;
  DecodeInto({bytes, static_cast<size_t>(count)}, out);
  return true;
}

int32_t TextConverter::ValueDataSize(const std::string& data) const {
  return AddSize(4, static_cast<int64_t>(EncodedLength(data)));
}

bool TextConverter::SkipValue(BytePacker& packer, int32_t& size) const {
  return CountedRead::SkipBytes(packer, size);
}

}  // namespace lan
