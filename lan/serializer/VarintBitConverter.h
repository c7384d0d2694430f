#pragma once
// Zigzag and 7-bit variable-length integers.
//
// A varint holds the value's low 7 bits per byte, lowest group first, with
// bit 7 set on every byte but the last: 0 is 00, 300 is AC 02. Signed values
// are zigzag-mapped first, (v << 1) xor (v >> (w - 1)), so 0, -1, 1, -2, 2
// become 0, 1, 2, 3, 4. A varint of a w-bit type may hold at most
// ceil((w + 1) / 7) bytes, so 3 for 16 bits, 5 for 32 and 10 for 64; one
// more byte fails with "too large." and the position is left just behind the
// byte that failed. Bits above the width are dropped when the result is cut.
//
// The `size` results are the number of bytes written or read.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string_view>
#include <type_traits>

#include "lan/serializer/BytePacker.h"

namespace lan {

class VarintBitConverter {
 public:
  static constexpr std::string_view kTooLarge = "too large.";

  static bool GetVarintBytes(uint64_t value, BytePacker& packer, int32_t& size);
  static bool SerializeShort(int16_t value, BytePacker& packer, int32_t& size);
  static bool SerializeUShort(uint16_t value, BytePacker& packer, int32_t& size);
  static bool SerializeInt(int32_t value, BytePacker& packer, int32_t& size);
  static bool SerializeUInt(uint32_t value, BytePacker& packer, int32_t& size);
  static bool SerializeLong(int64_t value, BytePacker& packer, int32_t& size);
  static bool SerializeULong(uint64_t value, BytePacker& packer, int32_t& size);

  // Reads one varint of at most `sizeBites` bits' worth of bytes.
  static bool ToTarget(BytePacker& packer, int32_t sizeBites, uint64_t& value, int32_t& size);
  static bool ToShort(BytePacker& packer, int16_t& value, int32_t& size);
  static bool ToUShort(BytePacker& packer, uint16_t& value, int32_t& size);
  static bool ToInt(BytePacker& packer, int32_t& value, int32_t& size);
  static bool ToUInt(BytePacker& packer, uint32_t& value, int32_t& size);
  static bool ToLong(BytePacker& packer, int64_t& value, int32_t& size);
  static bool ToULong(BytePacker& packer, uint64_t& value, int32_t& size);

  // The same over a byte stream, one byte per stream read or write. A write
  // the stream refuses, the end of the stream and "too large." return false
  // (the stream's failbit is set for "too large.").
  static bool GetVarintBytes(uint64_t value, std::ostream& stream, int32_t& size);
  static bool SerializeShort(int16_t value, std::ostream& stream, int32_t& size);
  static bool SerializeUShort(uint16_t value, std::ostream& stream, int32_t& size);
  static bool SerializeInt(int32_t value, std::ostream& stream, int32_t& size);
  static bool SerializeUInt(uint32_t value, std::ostream& stream, int32_t& size);
  static bool SerializeLong(int64_t value, std::ostream& stream, int32_t& size);
  static bool SerializeULong(uint64_t value, std::ostream& stream, int32_t& size);
  static bool ToTarget(std::istream& stream, int32_t sizeBites, uint64_t& value, int32_t& size);
  static bool ToShort(std::istream& stream, int16_t& value, int32_t& size);
  static bool ToUShort(std::istream& stream, uint16_t& value, int32_t& size);
  static bool ToInt(std::istream& stream, int32_t& value, int32_t& size);
  static bool ToUInt(std::istream& stream, uint32_t& value, int32_t& size);
  static bool ToLong(std::istream& stream, int64_t& value, int32_t& size);
  static bool ToULong(std::istream& stream, uint64_t& value, int32_t& size);

  static int64_t EncodeZigZag(int64_t value, int32_t bitLength);
  static int64_t DecodeZigZag(uint64_t value);

  // The bytes the varint of `value` takes (1 to 10).
  static int32_t VarintLength(uint64_t value);

  // The unsigned value that the varint of a T carries: zigzag-mapped at T's
  // width for signed T.
  template <class T>
  static uint64_t ToVarintValue(T value) {
    static_assert(std::is_integral_v<T>);
    if constexpr (std::is_signed_v<T>) {
      return static_cast<std::make_unsigned_t<T>>(EncodeZigZag(value, static_cast<int32_t>(8 * sizeof(T))));
    } else {
      return value;
    }
  }
  // The T that a varint's value stands for, cut to T's width.
  template <class T>
  static T FromVarintValue(uint64_t raw) {
    static_assert(std::is_integral_v<T>);
    if constexpr (std::is_signed_v<T>) {
      return static_cast<T>(DecodeZigZag(raw));
    } else {
      return static_cast<T>(raw);
    }
  }
};

}  // namespace lan
