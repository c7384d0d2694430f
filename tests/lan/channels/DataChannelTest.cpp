/*
 * Checks how a typed channel turns a value into a payload and back under the different mixes of
 * compression and encryption. Going out, the value is encoded, then encrypted, then pickled with
 * LZ4, and a 4-byte big-endian length goes in front unless the channel does neither; reading
 * undoes these steps in reverse. Payload and Read drive this through the erased interface, where
 * values travel as std::any, and ExpectDropped covers payloads that must not reach a handler.
 * Fixed AES keys keep the expected bytes reproducible. Further tests cover the order of handlers,
 * use from several threads, and refused types.
 */
#include "lan/channels/DataChannel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "lan/channels/AesDecrypter.h"
#include "lan/channels/AesEncrypter.h"
#include "lan/channels/AesKeyPair.h"
#include "lan/channels/RsaDecrypter.h"
#include "lan/channels/RsaEncrypter.h"
#include "tests/lan/channels/TestBytes.h"

namespace lan {
namespace {

using test::Concat;
using test::Hex;

// Tests that don't care about ID, quality of service or check mode share the values set here. A
// failed Create is recorded but does not stop the test, and the caller gets null.
template <class T>
std::shared_ptr<DataChannel<T>> MakeChannel(Compression compression, Encryption encryption,
                                            typename DataChannel<T>::ReceivedHandler handler = {}) {
  std::string error;
  auto channel = DataChannel<T>::Create(5, QosType::Reliable, compression, encryption, std::move(handler),
                                        CheckMode::Sequre, &error);
  EXPECT_NE(channel, nullptr) << error;
  return channel;
}

// Writes `value` through the erased interface into a buffer of exactly the
// bound the interface promises, and returns the payload.
template <class T>
std::vector<uint8_t> Payload(const IDataChannel& channel, const T& value, const IEncrypter* encrypter) {
  // The estimate covers the encoded or encrypted bytes, without the length and flags that frame
  // them.
  const int32_t estimate = channel.GetDataSize(IDataChannel::Ref(value), encrypter);
  EXPECT_GE(estimate, 0);
  // LZ4 needs a 4-byte length and one flags byte, since a pickle is at most one byte longer than
  // its input; encryption alone needs just the length. The array 01 02 03 encodes to 7 bytes, and
  // 7 + 5 = 12 is exactly what its stored payload takes. LZ4 is tested first because its 5 bytes
  // also suffice when the channel encrypts.
  const int32_t framing = channel.Compression() == Compression::LZ4 ? 5 : (encrypter != nullptr ? 4 : 0);
  std::vector<uint8_t> buffer(static_cast<size_t>(estimate + framing));
  BytePacker packer{std::span<uint8_t>(buffer)};
  std::string error;
  EXPECT_TRUE(channel.ToStream(IDataChannel::Ref(value), packer, encrypter, error)) << error;
  // Compression may use less than the bound, so the unused tail is cut off before bytes are
  // compared.
  buffer.resize(static_cast<size_t>(packer.Position()));
  return buffer;
}

// Expects the payload to be consumed to its last byte, so it suits payloads that hold one value
// and nothing behind it.
template <class T>
T Read(const IDataChannel& channel, const std::vector<uint8_t>& payload, const IDecrypter* decrypter) {
  BytePacker packer{std::span<const uint8_t>(payload)};
  std::any out;
  std::string error;
  EXPECT_TRUE(channel.FromStream(packer, decrypter, out, error)) << error;
  EXPECT_EQ(packer.Position(), static_cast<int32_t>(payload.size()));
  // The pointer form of any_cast gives null for an empty or differently typed any instead of
  // throwing. A failed read thus ends in a default value, next to the failure already recorded.
  const T* value = std::any_cast<T>(&out);
  return value != nullptr ? *value : T{};
}

// FromStream must fail, hand on no value, say why, and write the console line
// exactly when `logs`; ReceiveFrom (the sessions' receive path) the same, and
// run no handler.
void ExpectDropped(IDataChannel& channel, const std::vector<uint8_t>& payload, const IDecrypter* decrypter,
                   bool logs) {
  BytePacker packer{std::span<const uint8_t>(payload)};
  std::any out;
  std::string error;
  ::testing::internal::CaptureStdout();
  // Output is captured around this one call, so the comparison below sees just what the channel
  // printed.
  const bool ok = channel.FromStream(packer, decrypter, out, error);
  const std::string console = ::testing::internal::GetCapturedStdout();
  EXPECT_FALSE(ok) << ::testing::PrintToString(payload);
  EXPECT_FALSE(out.has_value());
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(console, logs ? "FromStream:" + error + "\n" : "");

  // A second packer starts at the beginning again, as the failed read may have moved the first
  // one.
  BytePacker again{std::span<const uint8_t>(payload)};
  std::string receiveError;
  ::testing::internal::CaptureStdout();
  EXPECT_FALSE(channel.ReceiveFrom(again, decrypter, nullptr, receiveError)) << ::testing::PrintToString(payload);
  // Both receive paths must agree on the console line and on the error text.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), console);
  EXPECT_EQ(receiveError, error);
}

class DataChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    _aes = Aes::FromKeyPair(test::kAesKey, test::kAesIV, error);
    ASSERT_NE(_aes, nullptr) << error;
  }

  std::shared_ptr<const Aes> _aes;
  // Each call builds the cipher anew inside the same optional and ends the earlier one. The
  // returned pointer belongs to the fixture and is meant for use on the test's own thread.
  AesEncrypter* aesEncrypter() { return &_encrypter.emplace(_aes); }
  AesDecrypter* aesDecrypter() { return &_decrypter.emplace(_aes); }

 private:
  std::optional<AesEncrypter> _encrypter;
  std::optional<AesDecrypter> _decrypter;
};

TEST_F(DataChannelTest, PlainChannelWritesTheEncodingInPlace) {
  auto channel = MakeChannel<int32_t>(Compression::None, Encryption::None);
  EXPECT_EQ(channel->GetDataSize(IDataChannel::Ref(int32_t{1}), nullptr), 4);
  const std::vector<uint8_t> payload = Payload(*channel, int32_t{1}, nullptr);
  // Four big-endian bytes with no length in front: on a plain channel the decoder alone decides
  // where a value ends.
  EXPECT_EQ(payload, Hex("00000001"));
  EXPECT_EQ(Read<int32_t>(*channel, payload, nullptr), 1);

  // Reading stops just behind the value.
  const std::vector<uint8_t> two = Hex("0000002a 00000001");
  BytePacker packer{std::span<const uint8_t>(two)};
  int32_t value = 0;
  std::string error;
  ASSERT_TRUE(channel->FromStream(packer, nullptr, value, error));
  EXPECT_EQ(value, 42);
  EXPECT_EQ(packer.Position(), 4);
}

TEST_F(DataChannelTest, Lz4ChannelKnownBytes) {
  auto channel = MakeChannel<std::vector<uint8_t>>(Compression::LZ4, Encryption::None);
  // Too short to compress: stored.
  const std::vector<uint8_t> small = Hex("010203");
  // The 3 bytes encode to 7 with their count. The flags byte makes 8, which is the length written
  // in front.
  const std::vector<uint8_t> payload = Payload(*channel, small, nullptr);
  EXPECT_EQ(payload, Hex("00000008 00 00000003 010203"));
  EXPECT_EQ(Read<std::vector<uint8_t>>(*channel, payload, nullptr), small);

  // 996 zeros encode as 00 00 03 E4 and 996 zeros: five literals, a match of
  // offset 1 over 990 bytes and five closing literals; 982 bytes saved.
  const std::vector<uint8_t> zeros(996, 0);
  // The length 0x15 is 21: one flags byte, a 2-byte difference and an 18-byte block. The
  // difference, 1000 - 18 = 982 = 0x03d6, is little-endian and so reads d6 03, while the outer
  // length is big-endian. The match length adds up as 19 + 3 * 255 + 206 = 990.
  const std::vector<uint8_t> big = Payload(*channel, zeros, nullptr);
  EXPECT_EQ(big, Hex("00000015 80 d603 5f 000003e400 0100 ffffffce 50 0000000000"));
  EXPECT_EQ(Read<std::vector<uint8_t>>(*channel, big, nullptr), zeros);
}

TEST_F(DataChannelTest, AesChannelKnownBytesAtBlockBoundaries) {
  auto channel = MakeChannel<std::string>(Compression::None, Encryption::Aes);
  struct Case {
    std::string value;  // encoded as 4 + size bytes
    int32_t estimate;
    std::vector<uint8_t> payload;
  };
  // The first text encodes to 4 + 11 = 15 bytes and fits one block with a single byte of padding.
  // One more character fills the block, so a whole block of padding follows and the estimate
  // doubles to 32.
  const Case cases[] = {
      {"hello world", 16, Hex("00000010 cb519928c1b5160f2e6f12034def061a")},
      {"hello world!", 32, Hex("00000020 1d8d3e51e55e82f7f4f26f664a39884eb1ff8e5860c99f921fb529ebc171cde7")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(channel->GetDataSize(c.value, aesEncrypter()), c.estimate);
    const std::vector<uint8_t> payload = Payload(*channel, c.value, aesEncrypter());
    EXPECT_EQ(payload, c.payload);
    EXPECT_EQ(payload.size(), static_cast<size_t>(c.estimate) + 4);
    EXPECT_EQ(Read<std::string>(*channel, payload, aesDecrypter()), c.value);
  }
}

TEST_F(DataChannelTest, Lz4WithAesPicklesTheCiphertext) {
  auto channel = MakeChannel<std::string>(Compression::LZ4, Encryption::Aes);
  // Encryption comes before compression, so LZ4 sees ciphertext and not text. The length 0x11
  // counts 16 bytes of ciphertext and the flags byte.
  const std::vector<uint8_t> payload = Payload(*channel, std::string("hello world"), aesEncrypter());
  // 16 bytes of ciphertext do not compress: stored behind the flags byte 00.
  EXPECT_EQ(payload, Hex("00000011 00 cb519928c1b5160f2e6f12034def061a"));
  EXPECT_EQ(Read<std::string>(*channel, payload, aesDecrypter()), "hello world");

  // A long repetitive text still round-trips when its ciphertext is pickled.
  const std::string text(3000, 'x');
  EXPECT_EQ(Read<std::string>(*channel, Payload(*channel, text, aesEncrypter()), aesDecrypter()), text);
}

TEST_F(DataChannelTest, SizeEstimates) {
  auto aes = MakeChannel<std::vector<uint8_t>>(Compression::None, Encryption::Aes);
  auto rsa = MakeChannel<std::vector<uint8_t>>(Compression::None, Encryption::Rsa);
  auto none = MakeChannel<std::vector<uint8_t>>(Compression::LZ4, Encryption::None);
  struct Case {
    size_t encoded;  // the byte array's encoded size: 4 + its length
    int32_t aes, rsa, none;
  };
  // Without an encrypter the AES column is the next power of two above the encoded size, but at
  // least 16: 16 gives 32 and 100 gives 128. The RSA column is the encoded size, but at least 128.
  // The last column is the encoded size itself, even though that channel compresses.
  const Case cases[] = {
      {4, 16, 128, 4},     {15, 16, 128, 15},   {16, 32, 128, 16},    {17, 32, 128, 17},
      {100, 128, 128, 100}, {128, 256, 128, 128}, {200, 256, 200, 200}, {32767, 32768, 32767, 32767},
  };
  for (const Case& c : cases) {
    // The count in front of the array takes 4 bytes, so the array is made that much shorter than
    // the encoded size wanted.
    const std::vector<uint8_t> value(c.encoded - 4, 1);
    EXPECT_EQ(aes->GetDataSize(value, nullptr), c.aes) << c.encoded;
    EXPECT_EQ(rsa->GetDataSize(value, nullptr), c.rsa) << c.encoded;
    EXPECT_EQ(none->GetDataSize(value, nullptr), c.none) << c.encoded;
    // Every estimate covers the ciphertext.
    EXPECT_GE(aes->GetDataSize(value, nullptr), Aes::EncryptedSize(static_cast<int32_t>(c.encoded)));
  }
}

TEST_F(DataChannelTest, RsaChannelCarriesTheKeyExchangeRecord) {
  auto channel = MakeChannel<AesKeyPair>(Compression::None, Encryption::Rsa);
  AesKeyPair pair;
  // The key runs from 00 to 1f and the IV from 64 to 73, so a swapped or shifted field would show
  // in the decoded record.
  for (uint8_t i = 0; i < 32; ++i) pair.Key.push_back(i);
  for (uint8_t i = 0; i < 16; ++i) pair.IV.push_back(static_cast<uint8_t>(0x64 + i));

  RsaEncrypter encrypter;
  std::string error;
  // The sending side gets the public key as XML text, while the decrypter below holds the whole
  // pair.
  ASSERT_TRUE(encrypter.FromPublicKeyXmlString(test::kFixedKeyText, error)) << error;
  const RsaDecrypter decrypter(test::FixedRsaKeyPair());
  EXPECT_EQ(channel->GetDataSize(pair, &encrypter), 128);

  const std::vector<uint8_t> payload = Payload(*channel, pair, &encrypter);
  // One RSA block of 128 bytes behind the 4-byte length. Ciphertext differs from run to run, so
  // the test compares lengths and the decrypted record instead.
  ASSERT_EQ(payload.size(), 132u);
  EXPECT_EQ(std::vector<uint8_t>(payload.begin(), payload.begin() + 4), Hex("00000080"));
  // The ciphertext is random padding around exactly the record's 57 bytes.
  std::vector<uint8_t> plain;
  ASSERT_TRUE(decrypter.Decrypt(std::span<const uint8_t>(payload).subspan(4), plain, error)) << error;
  EXPECT_EQ(plain, test::kKeyRecord);

  const AesKeyPair back = Read<AesKeyPair>(*channel, payload, &decrypter);
  EXPECT_EQ(back.Key, pair.Key);
  EXPECT_EQ(back.IV, pair.IV);

  // The known ciphertext reads as the record too.
  const AesKeyPair known = Read<AesKeyPair>(*channel, Concat(Hex("00000080"), test::kKeyRecordCiphertext), &decrypter);
  EXPECT_EQ(known.IV, pair.IV);
}

TEST_F(DataChannelTest, RsaEstimateFollowsTheKeyInUse) {
  auto channel = MakeChannel<AesKeyPair>(Compression::None, Encryption::Rsa);
  RsaParameters publicKey;
  RsaParameters privateKey;
  std::string error;
  // A 2048-bit key has 256-byte blocks, so an estimate fixed at 128 bytes would make the buffer
  // too small for it.
  ASSERT_TRUE(RsaParameters::GenerateKeyPair(publicKey, privateKey, error, 2048)) << error;
  const RsaDecrypter decrypter(privateKey);
  RsaEncrypter encrypter;
  // The public half travels from the decrypter to the encrypter as text, which also checks that
  // the exported form can be read back.
  ASSERT_TRUE(encrypter.FromPublicKeyXmlString(decrypter.ToPublicKeyXmlString(), error)) << error;

  AesKeyPair pair;
  pair.Key.assign(32, 7);
  pair.IV.assign(16, 9);
  EXPECT_EQ(channel->GetDataSize(pair, &encrypter), 256);
  const std::vector<uint8_t> payload = Payload(*channel, pair, &encrypter);
  EXPECT_EQ(payload.size(), 260u);
  EXPECT_EQ(Read<AesKeyPair>(*channel, payload, &decrypter).Key, pair.Key);
}

TEST_F(DataChannelTest, RsaValueLongerThanOneBlockIsNotSent) {
  auto channel = MakeChannel<std::vector<uint8_t>>(Compression::None, Encryption::Rsa);
  RsaEncrypter encrypter;
  std::vector<uint8_t> buffer(512);
  BytePacker packer{std::span<uint8_t>(buffer)};
  std::string error;
  // The count adds 4 bytes, so 114 becomes 118 and 113 becomes 117. The limit of 117 is a 128-byte
  // block less the 11 bytes that PKCS#1 v1.5 padding needs at least. The buffer has room for both,
  // so the value's size is what decides.
  EXPECT_FALSE(channel->ToStream(std::vector<uint8_t>(114, 1), packer, &encrypter, error));  // 118 encoded
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(channel->ToStream(std::vector<uint8_t>(113, 1), packer, &encrypter, error)) << error;
}

TEST_F(DataChannelTest, UndecodablePayloadsAreReportedNotDelivered) {
  // One counter is shared by the handlers of all the channels below and has to stay at zero to the
  // end of the test.
  int delivered = 0;
  auto count = [&](ComNode*, const std::string&) { ++delivered; };
  auto plain = MakeChannel<std::string>(Compression::None, Encryption::None, count);
  auto lz4 = MakeChannel<std::string>(Compression::LZ4, Encryption::None, count);
  auto aes = MakeChannel<std::string>(Compression::None, Encryption::Aes, count);
  auto lz4Aes = MakeChannel<std::string>(Compression::LZ4, Encryption::Aes, count);
  const std::vector<uint8_t> aesGood = Payload(*aes, std::string("hello world"), aesEncrypter());
  std::vector<uint8_t> aesTampered = aesGood;
  // The message is a single block, so one flipped bit garbles all of its plaintext, padding
  // included.
  aesTampered.back() ^= 0x80;
  std::vector<uint8_t> lz4AesTampered = Payload(*lz4Aes, std::string("hello world"), aesEncrypter());
  lz4AesTampered.back() ^= 0x80;
  // Repetitive on purpose: the pickle then holds a compressed block, and cutting its last 2 bytes
  // damages that block rather than stored bytes.
  const std::vector<uint8_t> lz4Good = Payload(*lz4, std::string(500, 'a'), nullptr);

  struct Case {
    IDataChannel* channel;
    std::vector<uint8_t> payload;
    bool decrypt;
    bool logs;  // only the encrypted, uncompressed case writes the console line
  };
  // The rows fail at different stages: decoding, unpickling, the length check, and decryption. A
  // few get through one stage and fail in the next, such as the stored pickle whose content is too
  // short for a string.
  const Case cases[] = {
      {plain.get(), Hex("00000005 6869"), false, false},            // text cut short
      {plain.get(), Hex("0000"), false, false},                      // count cut short
      {lz4.get(), Hex("00000009 01 0000000568656c6c"), false, false},  // pickle version 1
      {lz4.get(), std::vector<uint8_t>(lz4Good.begin(), lz4Good.end() - 2), false, false},
      {lz4.get(), Hex("00000003 00 0000"), false, false},            // unpickles to a cut-short value
      {aes.get(), aesTampered, true, true},                         // padding broken
      {aes.get(), Hex("0000000f cb519928c1b5160f2e6f12034def06"), true, true},  // no whole block
      {aes.get(), Hex("00000010 cb519928"), true, true},            // ciphertext cut short
      {lz4Aes.get(), lz4AesTampered, true, false},
      {lz4Aes.get(), Hex("00000002 0001"), true, false},            // one byte: no block
  };
  for (const Case& c : cases) ExpectDropped(*c.channel, c.payload, c.decrypt ? aesDecrypter() : nullptr, c.logs);

  // An RSA payload one byte short of the key's block.
  auto rsa = MakeChannel<AesKeyPair>(Compression::None, Encryption::Rsa,
                                     [&](ComNode*, const AesKeyPair&) { ++delivered; });
  const RsaDecrypter rsaDecrypter(test::FixedRsaKeyPair());
  // The length says 127 although 128 bytes follow, so the decrypter is handed less than a block.
  // This channel encrypts without compressing, hence the console line.
  ExpectDropped(*rsa, Concat(Hex("0000007f"), test::kKeyRecordCiphertext), &rsaDecrypter, true);
  EXPECT_EQ(delivered, 0);
}

TEST_F(DataChannelTest, ReceiveFromHandsTheDecodedValueToEveryHandler) {
  struct Kind {
    Compression compression;
    Encryption encryption;
  };
  const Kind kinds[] = {{Compression::None, Encryption::None},
                        {Compression::LZ4, Encryption::None},
                        {Compression::None, Encryption::Aes},
                        {Compression::LZ4, Encryption::Aes}};
  const std::string value(300, 'q');
  int marker = 0;
  // A made-up node whose address is compared and never followed; it shows that the node given to
  // ReceiveFrom is the one handlers get.
  ComNode* const node = reinterpret_cast<ComNode*>(&marker);
  for (const Kind& k : kinds) {
    std::vector<std::string> calls;
    auto channel = MakeChannel<std::string>(k.compression, k.encryption, [&](ComNode* from, const std::string& v) {
      calls.push_back((from == node ? "first:" : "?:") + v);
    });
    // Added after the handler given at creation, so it has to run second.
    channel->AddOnReceived([&](ComNode*, const std::string& v) { calls.push_back("second:" + v); });
    const bool aes = k.encryption == Encryption::Aes;
    // What follows the value stays unread.
    const std::vector<uint8_t> payload = Concat(Payload(*channel, value, aes ? aesEncrypter() : nullptr), Hex("ff"));
    BytePacker packer{std::span<const uint8_t>(payload)};
    std::string error;
    IDataChannel& erased = *channel;
    ASSERT_TRUE(erased.ReceiveFrom(packer, aes ? aesDecrypter() : nullptr, node, error)) << error;
    // The trailing byte is left over on each kind: a plain channel stops by the string's own
    // count, the others by the length in front.
    EXPECT_EQ(packer.Position(), static_cast<int32_t>(payload.size()) - 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:" + value, "second:" + value}));
  }
}

// Received walks the handlers without a lock while another thread adds
// some: every run calls the handlers there were when it began, in order.
TEST_F(DataChannelTest, HandlersAddedFromAnotherThreadJoinTheNextReceivedInOrder) {
  constexpr int kAdded = 200;
  std::vector<int> seen;  // written by the receiving thread only
  auto channel = MakeChannel<int32_t>(Compression::None, Encryption::None,
                                      [&](ComNode*, const int32_t&) { seen.push_back(0); });
  std::atomic<bool> done{false};
  std::thread adder([&] {
    // Each handler records its own number, copied because the loop variable moves on. Adding only
    // stores the handler; the write to seen happens later, when Received runs it.
    for (int i = 1; i <= kAdded; ++i) channel->AddOnReceived([&seen, i](ComNode*, const int32_t&) { seen.push_back(i); });
    done = true;
  });
  size_t last = 0;
  bool inOrder = true;
  bool growing = true;
  for (bool finished = false; !finished;) {
    // Read before the call to Received, not after. Once it is true the additions are over, so this
    // last pass must see them all; reading it afterwards could end the loop on a pass that began
    // too early.
    finished = done.load();
    seen.clear();
    channel->Received(nullptr, int32_t{1});
    // The first handler records 0 and the added ones 1 to 200 in turn, so entry i must equal i. A
    // skipped, repeated or reordered handler breaks this.
    for (size_t i = 0; i < seen.size(); ++i) inOrder = inOrder && seen[i] == static_cast<int>(i);
    growing = growing && seen.size() >= last;
    last = seen.size();
  }
  adder.join();
  EXPECT_TRUE(inOrder);
  EXPECT_TRUE(growing);
  // The 200 added handlers and the one given at creation.
  EXPECT_EQ(last, static_cast<size_t>(kAdded) + 1);
}

TEST_F(DataChannelTest, LargeValuesRoundTripOnEveryKindFromSeveralThreads) {
  const std::shared_ptr<DataChannel<std::string>> channels[] = {
      MakeChannel<std::string>(Compression::None, Encryption::None),
      MakeChannel<std::string>(Compression::LZ4, Encryption::None),
      MakeChannel<std::string>(Compression::None, Encryption::Aes),
      MakeChannel<std::string>(Compression::LZ4, Encryption::Aes),
  };
  // Made once, before the threads start, and shared by all of them. The fixture's accessors would
  // rebuild their cipher on each call, under the feet of the other threads.
  const AesEncrypter encrypter(_aes);
  const AesDecrypter decrypter(_aes);
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 60; ++i) {
        // Sizes range from 10 to 20009 and differ between threads. With t = 1 and i = 20 the sum
        // is 24943, which leaves 4943 and gives 4953 characters.
        std::string value(static_cast<size_t>(10 + (i * 997 + t * 5003) % 20000), 'a');
        // Changing every seventh character leaves short runs between, so the text is neither
        // uniform nor random.
        for (size_t k = 0; k < value.size(); k += 7) value[k] = static_cast<char>('a' + (k + t) % 26);
        for (const auto& channel : channels) {
          const bool encrypted = channel->Encryption() == Encryption::Aes;
          const int32_t estimate = channel->GetDataSize(value, encrypted ? &encrypter : nullptr);
          // Five extra bytes cover the largest framing, that of LZ4, so one size works for all
          // four kinds.
          std::vector<uint8_t> buffer(static_cast<size_t>(estimate) + 5);
          BytePacker packer{std::span<uint8_t>(buffer)};
          std::string error;
          std::string back;
          if (!channel->ToStream(value, packer, encrypted ? &encrypter : nullptr, error)) {
            ++failures;
            // Nothing useful was written, so reading back would count the same failure twice.
            continue;
          }
          // The reader sees just the bytes written, not the unused rest of the buffer.
          BytePacker reader{std::span<const uint8_t>(buffer.data(), static_cast<size_t>(packer.Position()))};
          if (!channel->FromStream(reader, encrypted ? &decrypter : nullptr, back, error) || back != value) {
            ++failures;
          }
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures.load(), 0);
}

TEST_F(DataChannelTest, ReceivedCallsEveryHandlerWithNodeAndValue) {
  std::vector<std::string> calls;
  auto channel = MakeChannel<std::string>(Compression::None, Encryption::None,
                                          [&](ComNode* node, const std::string& value) {
                                            calls.push_back((node == nullptr ? "none:" : "node:") + value);
                                          });
  IDataChannel& erased = *channel;
  // The any has to hold a std::string; a bare literal would be stored as a const char pointer and
  // refused as another type.
  erased.Received(nullptr, std::any(std::string("a")));
  // A handler added while handlers run takes part from the next call on.
  channel->AddOnReceived([&](ComNode*, const std::string& value) {
    calls.push_back("second:" + value);
    // Adding from inside a running handler must neither block nor disturb the walk in progress,
    // which is why "third" is missing from the calls below.
    channel->AddOnReceived([&](ComNode*, const std::string& v) { calls.push_back("third:" + v); });
  });
  erased.Received(reinterpret_cast<ComNode*>(&calls), std::any(std::string("b")));
  EXPECT_EQ(calls, (std::vector<std::string>{"none:a", "node:b", "second:b"}));

  ::testing::internal::CaptureStdout();
  // A value of the wrong type is reported on the console and reaches no handler, so the count of
  // calls stays at 3.
  erased.Received(nullptr, std::any(int32_t{3}));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Received: the value is not of the channel's type.\n");
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(DataChannelTest, ChannelWithoutHandlerIgnoresReceived) {
  auto channel = MakeChannel<std::string>(Compression::None, Encryption::None);
  EXPECT_FALSE(channel->HasOnReceived());
  ::testing::internal::CaptureStdout();
  // The value has the wrong type here too, yet nothing is printed: with no handler to serve, the
  // mismatch goes unreported.
  static_cast<IDataChannel&>(*channel).Received(nullptr, std::any(int32_t{3}));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST_F(DataChannelTest, ValuesOfAnotherTypeAreRefused) {
  auto channel = MakeChannel<std::string>(Compression::None, Encryption::None);
  const IDataChannel& erased = *channel;
  std::vector<uint8_t> buffer(16);
  BytePacker packer{std::span<uint8_t>(buffer)};
  std::string error;
  // Sizes are never negative, so -1 can stand for a value that is not of the channel's type.
  EXPECT_EQ(erased.GetDataSize(std::any(int32_t{1}), nullptr), -1);
  EXPECT_FALSE(erased.ToStream(std::any(int32_t{1}), packer, nullptr, error));
  // The refusal comes before anything is written, so the packer can still be used for the next
  // value from its start.
  EXPECT_EQ(packer.Position(), 0);
  // A value passed by copy works as well as one passed by reference.
  EXPECT_TRUE(erased.ToStream(std::any(std::string("ab")), packer, nullptr, error)) << error;
  // Four bytes of count and two characters.
  EXPECT_EQ(packer.Position(), 6);
}

TEST_F(DataChannelTest, PayloadThatDoesNotFitFailsWithoutWritingPastTheBuffer) {
  auto lz4 = MakeChannel<std::vector<uint8_t>>(Compression::LZ4, Encryption::None);
  auto aes = MakeChannel<std::vector<uint8_t>>(Compression::None, Encryption::Aes);
  const std::vector<uint8_t> value(64, 3);
  for (const IDataChannel* channel : {static_cast<IDataChannel*>(lz4.get()), static_cast<IDataChannel*>(aes.get())}) {
    // Too small for either channel. For AES, the 64 bytes encode to 68 and encrypt to 80, and the
    // length in front brings that to 84.
    std::vector<uint8_t> buffer(20);
    BytePacker packer{std::span<uint8_t>(buffer)};
    std::string error;
    EXPECT_FALSE(channel->ToStream(IDataChannel::Ref(value), packer, aesEncrypter(), error));
    EXPECT_FALSE(error.empty());
  }
}

// Has a field that could be sent by itself, but the struct as a whole is no supported type.
struct NotTransferable {
  int32_t value = 0;
};

TEST_F(DataChannelTest, ChannelOfAnUnsupportedTypeIsNotMade) {
  std::string error;
  // An unsupported type is turned down when the channel is made, with null and an error text,
  // rather than at the first send.
  auto channel = DataChannel<NotTransferable>::Create(1, QosType::Unreliable, Compression::None,
                                                      Encryption::None, {}, CheckMode::Speedy, &error);
  EXPECT_EQ(channel, nullptr);
  EXPECT_EQ(error, "The class NotTransferable is not supported.");
}

TEST_F(DataChannelTest, KeepsItsSettings) {
  std::string error;
  // The ID, quality of service and check mode differ from those MakeChannel uses, and the negative
  // ID shows that the sign is kept.
  auto channel = DataChannel<int32_t>::Create(-7, QosType::Unreliable, Compression::LZ4, Encryption::Aes, {},
                                              CheckMode::Speedy, &error);
  ASSERT_NE(channel, nullptr);
  // Read through the base interface, which is how code that does not know the value type sees a
  // channel.
  const IDataChannel& erased = *channel;
  EXPECT_EQ(erased.ChannelID(), -7);
  EXPECT_EQ(erased.Qos(), QosType::Unreliable);
  EXPECT_EQ(erased.Compression(), Compression::LZ4);
  EXPECT_EQ(erased.Encryption(), Encryption::Aes);
  EXPECT_EQ(erased.CheckMode(), CheckMode::Speedy);
}

}  // namespace
}  // namespace lan
