#pragma once
// Reading the int32 count in front of a text, byte array, array, list or
// dictionary: a negative count (sign bit set, not only -1) means null; a
// count the remaining bytes can't hold, at `minElementSize` bytes or more per
// element, is refused before anything is allocated.

#include <cstdint>
#include <string_view>

#include "lan/serializer/BytePacker.h"

namespace lan {

class CountedRead {
 public:
  static constexpr std::string_view kCountTooLarge = "The count exceeds the remaining data.";
  // A value with more than INT32_MAX elements or bytes can't be written.
  static constexpr std::string_view kTooMany = "Too many elements to encode.";

  // On success `count` is -1 for null, else the element count.
  static bool ReadCount(BytePacker& packer, int32_t minElementSize, int32_t& count) {
    int32_t read = 0;
    if (!packer.ReadInt(read)) return false;
    if (read < 0) {
      count = -1;
      return true;
    }
    if (minElementSize > 0 && read > packer.Remaining() / minElementSize) {
      return packer.Fail(kCountTooLarge);
    }
    count = read;
    return true;
  }

  // The skip form of a count-prefixed run of bytes (texts, byte arrays):
  // passes the count and the bytes and sets `size` to 4 + n, or 4 for null.
  static bool SkipBytes(BytePacker& packer, int32_t& size) {
    int32_t count = 0;
    if (!ReadCount(packer, 1, count)) return false;
    if (count > 0 && !packer.Skip(count)) return false;
    size = count > 0 ? 4 + count : 4;
    return true;
  }
};

}  // namespace lan
