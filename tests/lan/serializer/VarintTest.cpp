// Zigzag varints at their limits, and their length bounds.

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "lan/serializer/VarIntConverter.h"
#include "lan/serializer/VarLongConverter.h"
#include "lan/serializer/VarShortConverter.h"
#include "lan/serializer/VarUIntConverter.h"
#include "lan/serializer/VarULongConverter.h"
#include "lan/serializer/VarUShortConverter.h"
#include "lan/serializer/VarintBitConverter.h"
#include "tests/lan/serializer/ConverterCheck.h"

namespace lan {
namespace {

using test::Bytes;
using test::ExpectBytes;
using test::ExpectDecodeFails;

TEST(VarintTest, KnownBytesAtTheLimits) {
  const VarShortConverter varShort;
  ExpectBytes<int16_t>(varShort, 0, {0x00});
  ExpectBytes<int16_t>(varShort, -1, {0x01});
  ExpectBytes<int16_t>(varShort, 1, {0x02});
  // Zigzag turns -32768 into 65535. Sixteen bits split into groups of seven, lowest first, as 7F,
  // 7F and 03, and all but the last get the continuation bit: FF FF 03.
  ExpectBytes<int16_t>(varShort, -32768, {0xFF, 0xFF, 0x03});
  ExpectBytes<int16_t>(varShort, 32767, {0xFE, 0xFF, 0x03});

  const VarUShortConverter varUShort;
  // 300 = 2 * 128 + 44, so 0x2C with the continuation bit gives AC, then 02.
  ExpectBytes<uint16_t>(varUShort, 300, {0xAC, 0x02});
  ExpectBytes<uint16_t>(varUShort, 65535, {0xFF, 0xFF, 0x03});

  const VarIntConverter varInt;
  ExpectBytes<int32_t>(varInt, -2, {0x03});
  ExpectBytes<int32_t>(varInt, 2, {0x04});
  // The lowest value maps to the highest code, 2^32 - 1. Four groups take 28 bits, which leaves
  // four for the fifth byte: 0F.
  ExpectBytes<int32_t>(varInt, std::numeric_limits<int32_t>::min(), {0xFF, 0xFF, 0xFF, 0xFF, 0x0F});
  ExpectBytes<int32_t>(varInt, std::numeric_limits<int32_t>::max(), {0xFE, 0xFF, 0xFF, 0xFF, 0x0F});

  const VarUIntConverter varUInt;
  ExpectBytes<uint32_t>(varUInt, 127, {0x7F});
  // 128 is the first value that needs a second byte: the low seven bits are zero, so 80 carries
  // just the continuation bit.
  ExpectBytes<uint32_t>(varUInt, 128, {0x80, 0x01});
  ExpectBytes<uint32_t>(varUInt, std::numeric_limits<uint32_t>::max(), {0xFF, 0xFF, 0xFF, 0xFF, 0x0F});

  const VarLongConverter varLong;
  // Nine groups take 63 of the 64 bits, so the tenth byte holds a single one.
  ExpectBytes<int64_t>(varLong, std::numeric_limits<int64_t>::min(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                                      0xFF, 0xFF, 0x01});
  ExpectBytes<int64_t>(varLong, std::numeric_limits<int64_t>::max(), {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                                      0xFF, 0xFF, 0x01});

  const VarULongConverter varULong;
  ExpectBytes<uint64_t>(varULong, 0, {0x00});
  ExpectBytes<uint64_t>(varULong, std::numeric_limits<uint64_t>::max(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                                         0xFF, 0xFF, 0xFF, 0x01});
}

TEST(VarintTest, OneByteMoreThanTheWidthAllowsIsTooLarge) {
  struct Case {
    int32_t bits;
    Bytes bytes;
  };
  // The longest forms are 3, 5 and 10 bytes for 16, 32 and 64 bits, that is the width divided by 7
  // and rounded up. Each case is one byte longer.
  for (const Case& c : {Case{16, {0x80, 0x80, 0x80, 0x01}}, Case{32, {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
                        Case{64, Bytes(10, 0x80)}}) {
    Bytes bytes = c.bytes;
    // The 64-bit case starts as ten continuation bytes and gets its eleventh, closing byte here.
    if (c.bits == 64) bytes.push_back(0x01);
    BytePacker packer(bytes);
    uint64_t value = 0;
    int32_t size = 0;
    EXPECT_FALSE(VarintBitConverter::ToTarget(packer, c.bits, value, size)) << c.bits;
    EXPECT_EQ(packer.Error(), VarintBitConverter::kTooLarge);
    // A failed read doesn't move back to where the varint began, so callers can't simply retry
    // from the current position.
    EXPECT_EQ(packer.Position(), static_cast<int32_t>(bytes.size())) << "left just behind the failing byte";
  }
  ExpectDecodeFails(VarShortConverter(), {0x80, 0x80, 0x80, 0x01}, VarintBitConverter::kTooLarge);
  // Both bytes ask for another one and the data stops. Two bytes are within the limit of five, so
  // this is the end of the data and not an oversized varint.
  ExpectDecodeFails(VarUIntConverter(), {0x80, 0x80}, BytePacker::kEndOfData);

  // Bits above the width are dropped: a 3-byte 16-bit varint may carry them.
  const Bytes wideBytes = {0xFF, 0xFF, 0x7F};
  // The third byte adds its seven bits at positions 14 to 20. Positions 14 and 15 belong to the
  // value and the rest is cut off, which leaves FFFF.
  BytePacker wide(wideBytes);
  uint16_t cut = 0;
  int32_t size = 0;
  ASSERT_TRUE(VarintBitConverter::ToUShort(wide, cut, size));
  EXPECT_EQ(cut, 0xFFFF);
  EXPECT_EQ(size, 3);
}

TEST(VarintTest, ZigZagMapsSmallMagnitudesToSmallCodes) {
  for (const auto& [value, code] : std::vector<std::pair<int64_t, int64_t>>{{0, 0}, {-1, 1}, {1, 2}, {-2, 3}, {2, 4}}) {
    // Codes alternate between the signs, so -1 and 1 both stay within one byte where two's
    // complement would need the full width.
    EXPECT_EQ(VarintBitConverter::EncodeZigZag(value, 32), code);
    EXPECT_EQ(VarintBitConverter::DecodeZigZag(static_cast<uint64_t>(code)), value);
  }
  // With a width of 16 the code stays within 16 bits, which is why the longest short takes three
  // bytes.
  EXPECT_EQ(VarintBitConverter::EncodeZigZag(-32768, 16), 65535);
}

TEST(VarintTest, WritingLeavesNoPartialVarint) {
  Bytes buffer(2, 0xEE);
  BytePacker packer(buffer);
  int32_t size = 0;
  // 1 << 20 has 21 significant bits and needs three bytes, one more than the buffer has. The
  // filler EE shows that not even the first two were written.
  EXPECT_FALSE(VarintBitConverter::SerializeUInt(1u << 20, packer, size));
  EXPECT_EQ(packer.Position(), 0);
  EXPECT_EQ(buffer, (Bytes{0xEE, 0xEE}));
}

TEST(VarintTest, StreamFormsMatchThePackerForms) {
  std::stringstream stream;
  int32_t size = 0;
  ASSERT_TRUE(VarintBitConverter::SerializeShort(-32768, stream, size));
  EXPECT_EQ(size, 3);
  // The second value goes straight behind the first. Nothing in the stream marks types or borders,
  // so the reads below must ask for the same types in the same order.
  ASSERT_TRUE(VarintBitConverter::SerializeULong(300, stream, size));
  EXPECT_EQ(stream.str(), std::string("\xFF\xFF\x03\xAC\x02", 5));

  int16_t s = 0;
  uint64_t u = 0;
  ASSERT_TRUE(VarintBitConverter::ToShort(stream, s, size));
  EXPECT_EQ(s, -32768);
  ASSERT_TRUE(VarintBitConverter::ToULong(stream, u, size));
  EXPECT_EQ(u, 300u);
  EXPECT_FALSE(VarintBitConverter::ToULong(stream, u, size)) << "end of the stream";

  // The three-byte limit for a short holds for streams too, although the stream still has a fourth
  // byte to offer.
  std::stringstream tooLong(std::string("\x80\x80\x80\x01", 4));
  EXPECT_FALSE(VarintBitConverter::ToShort(tooLong, s, size));
}

}  // namespace
}  // namespace lan
