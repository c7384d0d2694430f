/*
 * Checks RSA encryption and decryption together with the XML text form of a public key. A
 * decrypter built on a key pair exports that text, an encrypter imports it, and what the encrypter
 * then produces must decrypt under the original pair. Fixed values from TestBytes.h pin exact text
 * and bytes, while generated keys can be checked only by size and form. An encrypter has a usable
 * key from construction on and must still have one after a failed import. Encrypting, decrypting
 * and importing report failure by returning false and filling an error text.
 */
#include <gtest/gtest.h>

#include <regex>

#include "lan/channels/Base64.h"
#include "lan/channels/RsaDecrypter.h"
#include "lan/channels/RsaEncrypter.h"
#include "tests/lan/channels/TestBytes.h"

namespace lan {
namespace {

using test::Hex;

// The comparison is byte for byte, so the order of the elements, the lack of blanks and the Base64
// form all belong to the contract.
TEST(RsaTest, KeyTextHasTheExactForm) {
  const RsaDecrypter decrypter(test::FixedRsaKeyPair());
  ASSERT_TRUE(decrypter.HasKey()) << decrypter.Error();
  EXPECT_EQ(decrypter.ToPublicKeyXmlString(), test::kFixedKeyText);
}

TEST(RsaTest, GeneratedKeysAre1024BitWithExponent65537) {
  RsaParameters publicKey;
  RsaParameters privateKey;
  std::string error;
  ASSERT_TRUE(RsaParameters::GenerateKeyPair(publicKey, privateKey, error)) << error;
  EXPECT_EQ(publicKey.Modulus.size(), 128u);
  // 65537 is 0x010001, stored big-endian in three bytes without a leading zero byte.
  EXPECT_EQ(publicKey.Exponent, Hex("010001"));
  // The public half must not carry the private exponent.
  EXPECT_TRUE(publicKey.D.empty());
  EXPECT_EQ(privateKey.Modulus, publicKey.Modulus);
  // D is expected at the full width of the modulus, so a value that happens to be shorter needs
  // leading zero bytes.
  EXPECT_EQ(privateKey.D.size(), 128u);
  EXPECT_EQ(privateKey.P.size(), 64u);

  const RsaDecrypter decrypter(privateKey);
  // 128 bytes are 42 groups of three plus two left over, so the 43rd group of four characters ends
  // in one equals sign: 171 characters and the sign. AQAB is the Base64 form of 01 00 01.
  const std::string text = decrypter.ToPublicKeyXmlString();
  // 128 bytes of modulus take 172 Base64 characters; no blank or line break.
  EXPECT_TRUE(std::regex_match(text, std::regex("<RSAKeyValue><Modulus>[A-Za-z0-9+/]{171}=</Modulus>"
                                                "<Exponent>AQAB</Exponent></RSAKeyValue>")))
      << text;
}

TEST(RsaTest, DecryptsAKnownCiphertext) {
  const RsaDecrypter decrypter(test::FixedRsaKeyPair());
  std::vector<uint8_t> out;
  std::string error;
  // PKCS#1 v1.5 encryption pads with random bytes, so the same plaintext gives a different
  // ciphertext each time. A known answer can therefore be checked only when decrypting.
  ASSERT_TRUE(decrypter.Decrypt(test::kKeyRecordCiphertext, out, error)) << error;
  EXPECT_EQ(out, test::kKeyRecord);
}

// PKCS#1 v1.5 padding takes at least 11 bytes of a block, so a 128-byte block leaves 128 - 11 =
// 117 for data.
TEST(RsaTest, ImportedKeyEncryptsUpTo117BytesIntoOneBlock) {
  const RsaDecrypter decrypter(test::FixedRsaKeyPair());
  RsaEncrypter encrypter;
  std::string error;
  ASSERT_TRUE(encrypter.FromPublicKeyXmlString(test::kFixedKeyText, error)) << error;
  EXPECT_EQ(encrypter.KeySize(), 128);
  EXPECT_EQ(encrypter.MaxEncryptedSize(57), 128);
  // Covers the empty message, a single byte, the length of kKeyRecord and the largest length that
  // fits.
  for (size_t n : {0u, 1u, 57u, 117u}) {
    const std::vector<uint8_t> plain(n, 0xa5);
    std::vector<uint8_t> cipher;
    std::vector<uint8_t> back;
    ASSERT_TRUE(encrypter.Encrypt(plain, cipher, error)) << n << error;
    EXPECT_EQ(cipher.size(), 128u);
    ASSERT_TRUE(decrypter.Decrypt(cipher, back, error)) << error;
    EXPECT_EQ(back, plain);
  }
  std::vector<uint8_t> cipher;
  // One byte over the limit has to be refused, not split over two blocks.
  EXPECT_FALSE(encrypter.Encrypt(std::vector<uint8_t>(118, 1), cipher, error));
  EXPECT_FALSE(error.empty());
}

TEST(RsaTest, FreshEncrypterHasAKeyOfItsOwn) {
  const RsaEncrypter encrypter;
  EXPECT_EQ(encrypter.KeySize(), 128);
  std::vector<uint8_t> cipher;
  std::string error;
  // No decrypter here holds the matching private half, so the test can check only that encryption
  // succeeds.
  EXPECT_TRUE(encrypter.Encrypt(test::kKeyRecord, cipher, error)) << error;
}

TEST(RsaTest, KeyTextReadsChildrenByNameAndToleratesLayout) {
  const std::string modulus = Base64::Encode(test::FixedRsaKeyPair().Modulus);
  // The unknown child P holds x, which is not valid Base64, so the import succeeds only if it
  // leaves that content undecoded.
  const std::string texts[] = {
      // Exponent first, an unknown child, and a declaration.
      "<?xml version=\"1.0\"?><RSAKeyValue><Exponent>AQAB</Exponent><P>x</P><Modulus>" + modulus +
          "</Modulus></RSAKeyValue>",
      // A later child of the same name wins; Base64 may be broken by line breaks.
      "<RSAKeyValue>\n  <Modulus>AAAA</Modulus>\n  <Modulus>" + modulus.substr(0, 64) + "\n" + modulus.substr(64) +
          "</Modulus>\n  <Exponent>AQAB</Exponent>\n</RSAKeyValue>",
  };
  const RsaDecrypter decrypter(test::FixedRsaKeyPair());
  for (const std::string& text : texts) {
    RsaEncrypter encrypter;
    std::string error;
    ASSERT_TRUE(encrypter.FromPublicKeyXmlString(text, error)) << error;
    std::vector<uint8_t> cipher;
    std::vector<uint8_t> back;
    ASSERT_TRUE(encrypter.Encrypt(test::kKeyRecord, cipher, error));
    // Decrypting under the fixed pair proves which modulus was taken. With the first one of the
    // second text, AAAA, which is three zero bytes, this could not work.
    ASSERT_TRUE(decrypter.Decrypt(cipher, back, error)) << "the imported key is not the fixed key";
    EXPECT_EQ(back, test::kKeyRecord);
  }
}

TEST(RsaTest, BadKeyTextsAreRefusedAndKeepTheCurrentKey) {
  const std::string modulus = Base64::Encode(test::FixedRsaKeyPair().Modulus);
  struct Case {
    std::string text;
    std::string error;  // empty: any reason
  };
  // The rows go from a wrong root name over broken XML to bad or missing children. In the DTD row
  // the entity would expand to a valid exponent, so it is the declaration itself that must be
  // refused. The 8200 characters of the long row are well-formed Base64, being a multiple of four,
  // so their length alone is the reason to refuse them.
  const Case cases[] = {
      {"<RSAKey><Modulus>" + modulus + "</Modulus><Exponent>AQAB</Exponent></RSAKey>",
       "Value does not fall within the expected range."},
      {"not xml at all", ""},
      {"<RSAKeyValue><Modulus>", ""},
      {"", ""},
      {"<!DOCTYPE RSAKeyValue [<!ENTITY e \"AQAB\">]><RSAKeyValue><Modulus>" + modulus +
           "</Modulus><Exponent>&e;</Exponent></RSAKeyValue>",
       "For security reasons DTD is prohibited in this XML document."},
      {"<RSAKeyValue><Modulus>" + modulus + "!</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>",
       "The input is not a valid Base-64 string."},
      {"<RSAKeyValue><Modulus>QUJD=A==</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>",
       "The input is not a valid Base-64 string."},
      {"<RSAKeyValue><Exponent>AQAB</Exponent></RSAKeyValue>", ""},
      {"<RSAKeyValue><Modulus>" + modulus + "</Modulus></RSAKeyValue>", ""},
      {"<RSAKeyValue><Modulus>" + std::string(8200, 'A') + "</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>",
       "The key text is too long."},
  };
  for (const Case& c : cases) {
    // A new encrypter for each row keeps one import from influencing the next.
    RsaEncrypter encrypter;
    std::vector<uint8_t> before;
    std::string error;
    EXPECT_FALSE(encrypter.FromPublicKeyXmlString(c.text, error)) << c.text;
    if (!c.error.empty()) {
      EXPECT_EQ(error, c.error);
    }
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(encrypter.KeySize(), 128);
    // Encrypting after the refused import shows that a usable key is still in place.
    EXPECT_TRUE(encrypter.Encrypt(test::kKeyRecord, before, error));
  }
}

TEST(RsaTest, TamperedCiphertextsFailToDecrypt) {
  const RsaDecrypter decrypter(test::FixedRsaKeyPair());
  // A ciphertext must be exactly 128 bytes long and, read as a number, smaller than the modulus.
  // The rows are one byte short, one byte long, empty, and of the right length but too large.
  const std::vector<uint8_t> cases[] = {
      std::vector<uint8_t>(test::kKeyRecordCiphertext.begin(), test::kKeyRecordCiphertext.end() - 1),
      test::Concat(test::kKeyRecordCiphertext, Hex("00")),
      {},
      std::vector<uint8_t>(128, 0xff),  // above the modulus
  };
  for (const auto& source : cases) {
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_FALSE(decrypter.Decrypt(source, out, error));
    EXPECT_FALSE(error.empty());
  }
  // A flipped bit breaks the padding. (Libraries that answer bad padding with
  // a stand-in plaintext, against timing attacks, still never give the record.)
  std::vector<uint8_t> flipped = test::kKeyRecordCiphertext;
  // The length stays 128 and the first byte stays 5c, below the e0 that starts the modulus, so the
  // length and range checks pass and the change shows only in the decrypted block.
  flipped[5] ^= 0x40;
  std::vector<uint8_t> out;
  std::string error;
  const bool ok = decrypter.Decrypt(flipped, out, error);
  EXPECT_TRUE(!ok || out != test::kKeyRecord);
}

TEST(RsaTest, UnusableKeyPairLogsOnExportAndYieldsEmptyText) {
  RsaParameters broken = test::FixedRsaKeyPair();
  // Modulus and Exponent remain intact, yet a pair without D counts as no key, and even its public
  // half is not exported.
  broken.D.clear();
  const RsaDecrypter decrypter(broken);
  EXPECT_FALSE(decrypter.HasKey());
  ::testing::internal::CaptureStdout();
  const std::string text = decrypter.ToPublicKeyXmlString();
  const std::string console = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(text, "");
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(console.rfind("RSA:", 0), 0u) << console;
  // The prefix and a line break alone would be 5 characters; more than that means a reason was
  // logged too.
  EXPECT_GT(console.size(), 5u);
  std::vector<uint8_t> out;
  std::string error;
  EXPECT_FALSE(decrypter.Decrypt(test::kKeyRecordCiphertext, out, error));
}

}  // namespace
}  // namespace lan
