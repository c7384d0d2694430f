/*
 * Checks a cursor over a byte buffer that writes and reads fixed-width values in big-endian order.
 * An operation either moves the position by the full width of the value or fails and leaves the
 * position, the output and the buffer as they were. A failure is remembered, so later operations
 * on the same packer fail too, and Error names the cause. For this reason the tests take a new
 * packer for each independent failure.
 */
#include "lan/serializer/BytePacker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace lan {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(BytePackerTest, WritesEveryWidthBigEndianAndReadsItBack) {
  // Larger than the 34 bytes written below (1+1+2+2+4+4+8+4+8), so Position has to tell how much
  // was used.
  Bytes buffer(64, 0);
  BytePacker writer(buffer);
  ASSERT_TRUE(writer.Write(true));
  // The casts choose the overload and with it the width: a plain -2 is an int and would take four
  // bytes.
  ASSERT_TRUE(writer.Write(static_cast<int8_t>(-2)));
  ASSERT_TRUE(writer.Write(u'\u00E9'));
  ASSERT_TRUE(writer.Write(static_cast<int16_t>(-2)));
  ASSERT_TRUE(writer.Write(static_cast<int32_t>(1)));
  ASSERT_TRUE(writer.Write(static_cast<uint32_t>(0xA1B2C3D4u)));
  ASSERT_TRUE(writer.Write(static_cast<int64_t>(0x0102030405060708)));
  ASSERT_TRUE(writer.Write(1.0f));
  ASSERT_TRUE(writer.Write(1.0));
  // The same -2 is FE in one byte and FF FE in two. The floating-point values are their IEEE 754
  // bits, 3F800000 for 1.0f.
  const Bytes expected = {0x01, 0xFE, 0x00, 0xE9, 0xFF, 0xFE, 0x00, 0x00, 0x00, 0x01, 0xA1, 0xB2, 0xC3,
                          0xD4, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x3F, 0x80, 0x00, 0x00,
                          0x3F, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  ASSERT_EQ(writer.Position(), static_cast<int32_t>(expected.size()));
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + writer.Position()), expected);

  BytePacker reader(expected);
  bool b = false;
  int8_t s8 = 0;
  char16_t c = 0;
  int16_t s16 = 0;
  int32_t s32 = 0;
  uint32_t u32 = 0;
  int64_t s64 = 0;
  float f = 0;
  double d = 0;
  // The operands run from left to right and stop at the first failure, so the reads follow the
  // order of the writes.
  ASSERT_TRUE(reader.ReadBool(b) && reader.ReadSByte(s8) && reader.ReadChar(c) && reader.ReadShort(s16) &&
              reader.ReadInt(s32) && reader.ReadUInt(u32) && reader.ReadLong(s64) && reader.ReadFloat(f) &&
              reader.ReadDouble(d));
  EXPECT_TRUE(b);
  EXPECT_EQ(s8, -2);
  EXPECT_EQ(c, u'\u00E9');
  EXPECT_EQ(s16, -2);
  EXPECT_EQ(s32, 1);
  EXPECT_EQ(u32, 0xA1B2C3D4u);
  EXPECT_EQ(s64, 0x0102030405060708);
  EXPECT_EQ(f, 1.0f);
  EXPECT_EQ(d, 1.0);
  EXPECT_EQ(reader.Remaining(), 0);
}

TEST(BytePackerTest, ReadBoolIsTrueOnlyForOne) {
  const Bytes bytes = {0x00, 0x01, 0x02, 0xFF};
  BytePacker reader(bytes);
  // Each element starts as the opposite of its expected result, so a read that leaves it untouched
  // is noticed.
  bool values[4] = {true, false, true, true};
  for (bool& value : values) ASSERT_TRUE(reader.ReadBool(value));
  EXPECT_FALSE(values[0]);
  EXPECT_TRUE(values[1]);
  EXPECT_FALSE(values[2]);
  EXPECT_FALSE(values[3]);
}

TEST(BytePackerTest, ReadPastTheEndFailsAndStaysFailed) {
  const Bytes bytes = {0x00, 0x00, 0x01};
  // Starting at 1 leaves two bytes, too few for an int32.
  BytePacker reader(bytes, 1);
  int32_t value = 77;
  EXPECT_FALSE(reader.ReadInt(value));
  EXPECT_EQ(value, 77);
  EXPECT_EQ(reader.Position(), 1);
  EXPECT_EQ(reader.Error(), BytePacker::kEndOfData);
  uint8_t byte = 0;
  // One byte would still fit at position 1, so only the remembered failure can refuse this read.
  EXPECT_FALSE(reader.ReadByte(byte)) << "the failed state is sticky";

  std::vector<uint8_t> out;
  BytePacker arrays(bytes);
  EXPECT_FALSE(arrays.ReadByteArray(out, 4));
  // Uses a new packer because the previous one has already failed and would refuse a valid count
  // as well.
  EXPECT_FALSE(BytePacker(bytes).ReadByteArray(out, -1));
  EXPECT_TRUE(out.empty());
}

TEST(BytePackerTest, WriteThatDoesNotFitWritesNothing) {
  Bytes buffer(3, 0xEE);
  // Two of the three bytes are left for a four-byte value. The 0xEE filling would reveal a partial
  // write.
  BytePacker writer(buffer, 1);
  EXPECT_FALSE(writer.Write(static_cast<int32_t>(1)));
  EXPECT_EQ(writer.Error(), BytePacker::kNoRoom);
  EXPECT_EQ(writer.Position(), 1);
  EXPECT_EQ(buffer, (Bytes{0xEE, 0xEE, 0xEE}));

  const Bytes source = {1, 2, 3};
  BytePacker copier(buffer);
  // The target has room for two bytes, so the refusal comes from the source: 2 + 2 goes past its
  // three bytes.
  EXPECT_FALSE(copier.Write(std::span<const uint8_t>(source), 2, 2)) << "source range past its end";

  const Bytes readOnly = {0, 0};
  // A packer over a const vector can only read. The write is refused for that reason although two
  // bytes are free.
  BytePacker constPacker(readOnly);
  EXPECT_FALSE(constPacker.Write(static_cast<uint8_t>(1)));
  EXPECT_EQ(constPacker.Error(), BytePacker::kReadOnly);
}

TEST(BytePackerTest, PositionOutsideTheBufferIsRefused) {
  const Bytes bytes = {1, 2};
  BytePacker packer(bytes);
  // A position equal to the size is valid and means the end; one more is not.
  EXPECT_TRUE(packer.SetPosition(2));
  EXPECT_FALSE(packer.SetPosition(3));
  EXPECT_EQ(packer.Position(), 2);
  EXPECT_EQ(packer.Error(), BytePacker::kBadPosition);
  // A constructor can't return false, so a bad start position shows in Failed and the position
  // falls back to 0.
  BytePacker negative(bytes, -1);
  EXPECT_TRUE(negative.Failed());
  EXPECT_EQ(negative.Position(), 0);
}

}  // namespace
}  // namespace lan
