/*
 * Exercises a channel whose values are byte vectors that already hold one encoded std::string, so
 * the bytes are passed on instead of being converted. Such a value is a four-byte big-endian count
 * followed by that many bytes. The tests build their channels through MakeRaw and drive them
 * through the typed methods or through IDataChannel, where a value travels as a Ref or a std::any.
 * Without compression the encoded value is the whole payload; with LZ4 a four-byte length goes in
 * front of it. Bad input must end in a failure with an error text and no value.
 */
#include "lan/channels/RawDataChannel.h"

#include <gtest/gtest.h>

#include "lan/channels/AesEncrypter.h"
#include "tests/lan/channels/TestBytes.h"

namespace lan {
namespace {

using test::Hex;

// A null channel is reported with EXPECT_NE because the fatal ASSERT macros of gtest can't be used
// in a function that returns a value. An empty handler is allowed, which suits tests that don't
// receive.
std::shared_ptr<RawDataChannel<std::string>> MakeRaw(Compression compression,
                                                     RawDataChannel<std::string>::ReceivedHandler handler = {}) {
  std::string error;
  auto channel = RawDataChannel<std::string>::Create(1, QosType::Unreliable, compression, Encryption::Aes,
                                                     std::move(handler), CheckMode::Speedy, &error);
  EXPECT_NE(channel, nullptr) << error;
  return channel;
}

TEST(RawDataChannelTest, PassesOneEncodedValueThroughUnchanged) {
  auto channel = MakeRaw(Compression::None);
  const IDataChannel& erased = *channel;
  const std::vector<uint8_t> encoded = Hex("00000002 4142");
  // Four count bytes plus the two bytes 41 42 make 6.
  EXPECT_EQ(erased.GetDataSize(IDataChannel::Ref(encoded), nullptr), 6);

  // The encrypter is ignored: the channel never encrypts.
  std::string error;
  auto aes = Aes::FromKeyPair(test::kAesKey, test::kAesIV, error);
  const AesEncrypter encrypter(aes);
  // Exactly the encoded size, so a length prefix or cipher padding would not fit.
  std::vector<uint8_t> buffer(6);
  BytePacker packer{std::span<uint8_t>(buffer)};
  ASSERT_TRUE(erased.ToStream(IDataChannel::Ref(encoded), packer, &encrypter, error)) << error;
  EXPECT_EQ(buffer, encoded);

  // Reading cuts exactly one encoded value even when more bytes follow.
  const std::vector<uint8_t> stream = Hex("00000002 4142 00000001 43");
  BytePacker reader{std::span<const uint8_t>(stream)};
  std::any out;
  ASSERT_TRUE(erased.FromStream(reader, nullptr, out, error)) << error;
  EXPECT_EQ(std::any_cast<std::vector<uint8_t>>(out), encoded);
  // The position stops at the start of the second value, 00000001 43, so a later read could
  // continue there.
  EXPECT_EQ(reader.Position(), 6);
}

TEST(RawDataChannelTest, Lz4ChannelFramesTheBytesWithoutCompressing) {
  auto channel = MakeRaw(Compression::LZ4);
  const std::vector<uint8_t> encoded(40, 0);  // would compress well
  // Four length bytes plus the 40 bytes as they are; 40 is the 0x28 expected in the frame below.
  EXPECT_EQ(channel->GetDataSize(encoded), 44);
  std::vector<uint8_t> buffer(44);
  BytePacker packer{std::span<uint8_t>(buffer)};
  std::string error;
  ASSERT_TRUE(channel->ToStream(encoded, packer, error)) << error;
  EXPECT_EQ(buffer, test::Concat(Hex("00000028"), encoded));

  BytePacker reader{std::span<const uint8_t>(buffer)};
  std::vector<uint8_t> out;
  ASSERT_TRUE(channel->FromStream(reader, out, error));
  EXPECT_EQ(out, encoded);

  // A negative count is the null array: read as empty.
  const std::vector<uint8_t> null = Hex("ffffffff");
  BytePacker nullReader{std::span<const uint8_t>(null)};
  // Starts non-empty, so the check below shows that reading clears old content.
  out = {1};
  ASSERT_TRUE(channel->FromStream(nullReader, out, error));
  EXPECT_TRUE(out.empty());
}

TEST(RawDataChannelTest, MalformedBytesAreRefused) {
  auto plain = MakeRaw(Compression::None);
  auto lz4 = MakeRaw(Compression::LZ4);
  // A sender's bytes that hold no whole encoded value can't be sized.
  EXPECT_EQ(plain->GetDataSize(Hex("00000005 41")), -1);
  // Two bytes are too few even for the count.
  EXPECT_EQ(plain->GetDataSize(Hex("0000")), -1);

  struct Case {
    const RawDataChannel<std::string>* channel;
    std::vector<uint8_t> payload;
  };
  // In order: a count of 5 with two bytes behind it, a count cut off after one byte, a frame
  // length of 3 with two bytes behind it, and the largest int32 length with nothing behind it.
  const Case cases[] = {
      {plain.get(), Hex("00000005 4142")},
      {plain.get(), Hex("00")},
      {lz4.get(), Hex("00000003 4142")},
      {lz4.get(), Hex("7fffffff")},
  };
  for (const Case& c : cases) {
    BytePacker reader{std::span<const uint8_t>(c.payload)};
    std::any out;
    std::string error;
    // Going through IDataChannel selects the form that fills a std::any, which has to stay without
    // a value when reading fails.
    EXPECT_FALSE(static_cast<const IDataChannel*>(c.channel)->FromStream(reader, nullptr, out, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(out.has_value());
  }
}

TEST(RawDataChannelTest, ReceiveFromHandsOnOneEncodedValueOrNothing) {
  std::vector<std::vector<uint8_t>> calls;
  auto channel = MakeRaw(Compression::None, [&](ComNode*, const std::vector<uint8_t>& bytes) { calls.push_back(bytes); });
  IDataChannel& erased = *channel;
  const std::vector<uint8_t> stream = Hex("00000002 4142 00000001 43");
  BytePacker reader{std::span<const uint8_t>(stream)};
  std::string error;
  ASSERT_TRUE(erased.ReceiveFrom(reader, nullptr, nullptr, error)) << error;
  EXPECT_EQ(reader.Position(), 6);
  const std::vector<uint8_t> cut = Hex("00000005 4142");
  BytePacker cutReader{std::span<const uint8_t>(cut)};
  EXPECT_FALSE(erased.ReceiveFrom(cutReader, nullptr, nullptr, error));
  EXPECT_FALSE(error.empty());
  // Nothing waits for the handler, so it must have run before ReceiveFrom returned. The second
  // value in the stream and the cut one must not show up here.
  EXPECT_EQ(calls, (std::vector<std::vector<uint8_t>>{Hex("00000002 4142")}));
}

TEST(RawDataChannelTest, ReceivedHandsTheBytesToTheHandler) {
  std::vector<std::vector<uint8_t>> calls;
  auto channel = MakeRaw(Compression::None, [&](ComNode*, const std::vector<uint8_t>& bytes) { calls.push_back(bytes); });
  IDataChannel& erased = *channel;
  // Received takes a value that is already read. A count of zero is an encoded empty string and is
  // still handed over.
  erased.Received(nullptr, std::any(Hex("00000000")));
  ::testing::internal::CaptureStdout();
  // The channel's value type is the byte vector, although its template argument is std::string. A
  // std::any holding a string is therefore the wrong type: it is logged and the handler is not
  // called.
  erased.Received(nullptr, std::any(std::string("no bytes")));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Received: the value is not of the channel's type.\n");
  EXPECT_EQ(calls, (std::vector<std::vector<uint8_t>>{Hex("00000000")}));
}

}  // namespace
}  // namespace lan
