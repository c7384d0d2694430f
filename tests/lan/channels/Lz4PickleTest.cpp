#include "lan/channels/Lz4Pickle.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/lan/channels/TestBytes.h"

namespace lan {
namespace {

using test::Hex;

std::vector<uint8_t> Unpickled(const std::vector<uint8_t>& pickle) {
  std::vector<uint8_t> out;
  std::string error;
  EXPECT_TRUE(Lz4Pickle::Unpickle(pickle, out, error)) << error;
  return out;
}

TEST(Lz4PickleTest, StoredModeKnownBytes) {
  struct Case {
    std::vector<uint8_t> input;
    std::vector<uint8_t> pickle;
  };
  const Case cases[] = {
      {{}, {}},
      {Hex("7f"), Hex("00 7f")},
      // The encoding of the byte array 01 02 03: its block would take 8 bytes.
      {Hex("00000003 010203"), Hex("00 00000003 010203")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lz4Pickle::Pickle(c.input), c.pickle);
    EXPECT_EQ(Unpickled(c.pickle), c.input);
  }
}

TEST(Lz4PickleTest, RunOfZerosKnownBytes) {
  const std::vector<uint8_t> zeros(1000, 0);
  // One literal, a match of offset 1 over 994 bytes, then the 5 closing
  // literals; the difference 1000 - 14 = 986 is 2 bytes wide, little-endian.
  const std::vector<uint8_t> expected = Hex("80 da03 1f 00 0100 ffffffd2 50 0000000000");
  EXPECT_EQ(Lz4Pickle::Pickle(zeros), expected);
  EXPECT_EQ(Unpickled(expected), zeros);
}

TEST(Lz4PickleTest, DifferenceWidthFollowsTheSavedBytes) {
  struct Case {
    size_t zeros;
    uint8_t flags;
    size_t width;
  };
  // 100 zeros save under 256 bytes; 1000 under 65536; 200000 more.
  const Case cases[] = {{100, 0x40, 1}, {1000, 0x80, 2}, {200000, 0xc0, 4}};
  for (const Case& c : cases) {
    const std::vector<uint8_t> input(c.zeros, 0);
    const std::vector<uint8_t> pickle = Lz4Pickle::Pickle(input);
    ASSERT_GT(pickle.size(), 1 + c.width);
    EXPECT_EQ(pickle[0], c.flags) << c.zeros;
    uint64_t difference = 0;
    for (size_t i = 0; i < c.width; ++i) difference |= uint64_t{pickle[1 + i]} << (8 * i);
    EXPECT_EQ(difference, c.zeros - (pickle.size() - 1 - c.width)) << c.zeros;
    EXPECT_EQ(Unpickled(pickle), input);
  }
}

TEST(Lz4PickleTest, NeverLongerThanInputPlusOneAndRoundTrips) {
  std::mt19937 random(7);
  for (size_t size : {2u, 17u, 255u, 256u, 4096u, 70000u}) {
    std::vector<uint8_t> noise(size);
    std::vector<uint8_t> text(size);
    for (size_t i = 0; i < size; ++i) {
      noise[i] = static_cast<uint8_t>(random());
      text[i] = static_cast<uint8_t>("abcab"[i % 5] + (i % 97 == 0));
    }
    for (const auto& input : {noise, text}) {
      const std::vector<uint8_t> pickle = Lz4Pickle::Pickle(input);
      EXPECT_LE(pickle.size(), size + 1);
      EXPECT_EQ(Unpickled(pickle), input) << size;
    }
  }
}

TEST(Lz4PickleTest, MalformedPicklesAreRefused) {
  const std::vector<uint8_t> good = Lz4Pickle::Pickle(std::vector<uint8_t>(1000, 0));
  std::vector<uint8_t> corrupt = good;
  corrupt[5] = 0x0f;  // the match's offset now points before the start
  std::vector<uint8_t> truncated(good.begin(), good.end() - 3);
  std::vector<uint8_t> wrongSize = good;
  wrongSize[1] ^= 0x01;  // claims one byte more or less than the block holds
  const std::vector<uint8_t> cases[] = {
      Hex("01 7f"),               // version 1
      Hex("07 00"),               // version 7
      Hex("40"),                  // 1-byte difference field missing
      Hex("80 01"),               // 2-byte field cut short
      Hex("c0 010000"),           // 4-byte field cut short
      Hex("40 05"),               // a difference but no block
      Hex("c0 ffffffff 1f00"),    // claims 4 GiB from 2 bytes
      Hex("c0 00000100 1f00"),    // claims 16 MiB from 2 bytes: past the cap
      corrupt,
      truncated,
      wrongSize,
  };
  for (const auto& pickle : cases) {
    std::vector<uint8_t> out = {1, 2, 3};
    std::string error;
    EXPECT_FALSE(Lz4Pickle::Unpickle(pickle, out, error)) << ::testing::PrintToString(pickle);
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace lan
