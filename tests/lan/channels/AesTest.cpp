/*
 * Checks AES encryption and decryption against known bytes, by round trips, with damaged input and
 * from several threads. Encrypters and decrypters are built over one shared const Aes, which holds
 * the key and IV, and they report failure through a bool and an error text. Tests that compare
 * bytes take the fixed pair, while the others let Create make a new one.
 */
#include "lan/channels/Aes.h"

#include <gtest/gtest.h>

#include <thread>

#include "lan/channels/AesDecrypter.h"
#include "lan/channels/AesEncrypter.h"
#include "tests/lan/channels/TestBytes.h"

namespace lan {
namespace {

using test::Hex;

// A failure is recorded here without stopping the test. The null result then makes the ciphers
// built over it fail too.
std::shared_ptr<const Aes> FixedAes() {
  std::string error;
  auto aes = Aes::FromKeyPair(test::kAesKey, test::kAesIV, error);
  EXPECT_NE(aes, nullptr) << error;
  return aes;
}

TEST(AesTest, EncryptsWithCbcAndPkcs7KnownBytes) {
  const AesEncrypter encrypter(FixedAes());
  std::vector<uint8_t> out;
  std::string error;
  // The published first block, then the block of sixteen 10 bytes of padding.
  ASSERT_TRUE(encrypter.Encrypt(Hex("6bc1bee22e409f96e93d7e117393172a"), out, error)) << error;
  EXPECT_EQ(out, Hex("f58c4c04d6e5f1ba779eabfb5f7bfbd6 485a5c81519cf378fa36d42b8547edc0"));
  // Every message starts from the same IV: the same plaintext, the same bytes.
  std::vector<uint8_t> again;
  ASSERT_TRUE(encrypter.Encrypt(Hex("6bc1bee22e409f96e93d7e117393172a"), again, error));
  EXPECT_EQ(again, out);
}

TEST(AesTest, RoundTripsAndCiphertextLengthFollowsBlocks) {
  std::string error;
  auto aes = Aes::Create(error);
  ASSERT_NE(aes, nullptr) << error;
  // 32 bytes select AES-256, and the IV is one 16-byte block.
  EXPECT_EQ(aes->Key().size(), 32u);
  EXPECT_EQ(aes->IV().size(), 16u);
  const AesEncrypter encrypter(aes);
  const AesDecrypter decrypter(aes);
  // Sizes sit on both sides of the block edge. Padding is added even to whole blocks, so 15 bytes
  // give 16, 16 give 32 and 1000 give 16 * 63 = 1008.
  for (size_t n : {0u, 1u, 15u, 16u, 17u, 100u, 1000u}) {
    std::vector<uint8_t> plain(n);
    for (size_t i = 0; i < n; ++i) plain[i] = static_cast<uint8_t>(i * 7);
    std::vector<uint8_t> cipher;
    std::vector<uint8_t> back;
    ASSERT_TRUE(encrypter.Encrypt(plain, cipher, error)) << error;
    EXPECT_EQ(cipher.size(), 16 * (n / 16 + 1));
    EXPECT_EQ(static_cast<int32_t>(cipher.size()), encrypter.MaxEncryptedSize(static_cast<int32_t>(n)));
    ASSERT_TRUE(decrypter.Decrypt(cipher, back, error)) << error;
    EXPECT_EQ(back, plain);
  }
}

TEST(AesTest, FreshKeysDiffer) {
  std::string error;
  auto a = Aes::Create(error);
  auto b = Aes::Create(error);
  ASSERT_TRUE(a && b);
  // This form of std::equal reads as many bytes from b as a has, so it relies on both keys having
  // the same length.
  EXPECT_FALSE(std::equal(a->Key().begin(), a->Key().end(), b->Key().begin()));
  EXPECT_FALSE(std::equal(a->IV().begin(), a->IV().end(), b->IV().begin()));
}

TEST(AesTest, BadCiphertextsFailToDecrypt) {
  const AesDecrypter decrypter(FixedAes());
  const std::vector<uint8_t> good = Hex("f58c4c04d6e5f1ba779eabfb5f7bfbd6 485a5c81519cf378fa36d42b8547edc0");
  std::vector<uint8_t> badPadding = good;
  // Changing one ciphertext bit scrambles the whole last plaintext block. With the fixed key the
  // outcome is the same on each run, whereas under a random key the scrambled bytes could now and
  // then form valid padding.
  badPadding.back() ^= 0x01;
  struct Case {
    std::vector<uint8_t> source;
    std::string error;
  };
  const Case cases[] = {
      {{}, "The input data is not a complete block."},
      {std::vector<uint8_t>(good.begin(), good.end() - 1), "The input data is not a complete block."},
      {std::vector<uint8_t>(good.begin(), good.begin() + 17), "The input data is not a complete block."},
      {badPadding, "Padding is invalid and cannot be removed."},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_FALSE(decrypter.Decrypt(c.source, out, error));
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(out.empty());
  }
}

TEST(AesTest, KeyPairOfWrongSizesIsRefused) {
  std::string error;
  // Sixteen bytes would do for AES-128, but the class refuses them here.
  auto aes = Aes::FromKeyPair(Hex("00112233445566778899aabbccddeeff"), test::kAesIV, error);
  EXPECT_EQ(aes, nullptr);
  EXPECT_EQ(error, "Specified key is not a valid size for this algorithm.");
  EXPECT_EQ(Aes::FromKeyPair(test::kAesKey, {}, error), nullptr);
  EXPECT_EQ(Aes::FromKeyPair({}, {}, error), nullptr);

  // Ciphers made over the missing key fail rather than crash.
  const AesEncrypter encrypter(aes);
  const AesDecrypter decrypter(aes);
  std::vector<uint8_t> out;
  // Room for two blocks, so the failure of EncryptTo below cannot come from a short buffer.
  uint8_t target[32];
  int32_t written = 0;
  EXPECT_FALSE(encrypter.Encrypt(Hex("01"), out, error));
  EXPECT_FALSE(encrypter.EncryptTo(Hex("01"), target, written, error));
  // One whole block, so the length check cannot be what fails. The text compared next is the one
  // left by this last call.
  EXPECT_FALSE(decrypter.Decrypt(std::vector<uint8_t>(16), out, error));
  EXPECT_EQ(error, "The AES key is not set.");
}

TEST(AesTest, OneAesEncryptsAndDecryptsOnSeveralThreadsAtOnce) {
  auto aes = FixedAes();
  const AesEncrypter encrypter(aes);
  const AesDecrypter decrypter(aes);
  const std::vector<uint8_t> plain(300, 0x5a);
  std::vector<uint8_t> expected;
  std::string error;
  ASSERT_TRUE(encrypter.Encrypt(plain, expected, error));
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The thread number is copied because the loop goes on changing it. The rest is captured by
    // reference and outlives the threads, which are joined below.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        std::vector<uint8_t> out;
        std::string threadError;
        // Even threads encrypt and odd ones decrypt, so both directions use the same key at the
        // same time. Output and error text are local to each pass.
        const bool ok = t % 2 == 0 ? encrypter.Encrypt(plain, out, threadError) && out == expected
                                   : decrypter.Decrypt(expected, out, threadError) && out == plain;
        if (!ok) ++mismatches;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
}  // namespace lan
