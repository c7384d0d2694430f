/*
 * Turns hex text into byte vectors and holds the fixed AES and RSA values that the channel tests
 * compare with. The RSA values depend on each other: kFixedKeyText is the public half of
 * FixedRsaKeyPair, and kKeyRecordCiphertext opens to kKeyRecord only under that pair, so none of
 * them can be changed alone. Everything is inline, which lets several test sources include the
 * header without duplicate definitions.
 */
#pragma once
// Byte helpers and the fixed keys of the channel tests.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lan/channels/RsaParameters.h"

namespace lan::test {

// Takes two digits at a time and skips blanks between pairs, so "0002 41" gives 00 02 41. The text
// must consist of whole pairs of hex digits, because nothing checks the characters. Empty text
// gives an empty vector.
inline std::vector<uint8_t> Hex(std::string_view hex) {
  std::vector<uint8_t> bytes;
  // Digits sort before letters in ASCII, so the comparison separates them. Setting bit 0x20 makes
  // a letter lower case: 'E' becomes 'e', and 'e' - 'a' + 10 is 14.
  auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  for (size_t i = 0; i + 1 < hex.size();) {
    if (hex[i] == ' ') {
      ++i;
      continue;
    }
    // The shift binds tighter than the bitwise or, so "4e" becomes 4 << 4 | 14 = 0x4e.
    bytes.push_back(static_cast<uint8_t>(nibble(hex[i]) << 4 | nibble(hex[i + 1])));
    i += 2;
  }
  return bytes;
}

// The first vector is taken by value and extended, so the caller's own vector stays as it was and
// the same vector may be passed twice.
inline std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The AES-256 key of the published CBC test vectors, and the IV 00 01 .. 0F.
inline const std::vector<uint8_t> kAesKey =
    Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
// CBC needs an IV of one AES block, which is 16 bytes.
inline const std::vector<uint8_t> kAesIV = Hex("000102030405060708090a0b0c0d0e0f");

// A fixed 1024-bit key pair (e = 65537) made once with an independent tool.
inline RsaParameters FixedRsaKeyPair() {
  // All numbers are big-endian. Modulus and D take 128 bytes, the other private parts 64 each.
  // Every call builds a new object, so a test may spoil its copy, as the one that clears D does.
  RsaParameters key;
  key.Modulus = Hex(
      "e0424dbb6cc4f3b568e177455b52b944abed53c6adcf4b36c3bacbe733d56c8314835e2a28b512bc34a69d3fcf529646"
      "c19039dba8a4fdbbecdd7fc4767f607aef20bc688f6a4c588346f2dd24e6ed2e9665d47555045f5807e6159890f319e6"
      "c76322d2f4e31031c2fa820881ca856b2fbf9235c7dbb9783fb6e60873cc48fd");
  key.Exponent = Hex("010001");
  key.D = Hex(
      "6839285b24cfdbdbc1a49783da4f75df1e702bf1383210e8a0ca9d9d140fea6079161c9b4753f0231bed1b43de9ca94e"
      "b502cc80f3bdca569e5ccad689a3e5381e57d4c0b40ef967afa4d77da1058f3022967181d2d80e84088980e42fa6fe20"
      "df96917ef7a256d74abf8ddcea05944289be2f2b9757060a2ea7f10d65dfdf19");
  // P and Q are the prime factors of the modulus, and DP, DQ and InverseQ are derived from them
  // and D for the faster private-key calculation. The five parts must keep matching each other.
  key.P = Hex(
      "efd97457dd7357755690ce5a2bd45c23153faf8a82c0b5c1c6102f7f10e78bbd9c9312f24ef33710890b584ea225ec21"
      "6a5665e0434d0d0dd4191671c2bc2e9f");
  key.Q = Hex(
      "ef5c1994bb2de57342ee0f60a030199cba6ec791a4237a0387c4e89fac5d00740eedf98a78701f1cf175853c678c45b5"
      "2ba0673d0125eb284cf880e3bdb5cee3");
  key.DP = Hex(
      "175ff6f1b5384f76b50809c449ef394786039de4fed72f1f8261036ffbc2c520a688c2d8f08ecd78041321f90fde6843"
      "dd6c2c238e0b8d5122b18b396d040ffb");
  key.DQ = Hex(
      "08908a15c950ce19feb617f4c42694740833b88e5c8a2c6e7de82cceb1d32e15f906c8dc0c8d2e7fd19ffbe17a6f097b"
      "7f1121408c8ef7c81c60f3f3b2311433");
  key.InverseQ = Hex(
      "bf806f90dc6cdc9d1ab325d4550d8d13869ae6dab07e0ebd9731dffaf9c1f7d0069e265dcfe9b506560e8e396e6d1759"
      "655dd19c6862812301a3cb3a48e0fe54");
  return key;
}

// The key text of FixedRsaKeyPair().
inline constexpr std::string_view kFixedKeyText =
    "<RSAKeyValue><Modulus>4EJNu2zE87Vo4XdFW1K5RKvtU8atz0s2w7rL5zPVbIMUg14qKLUSvDSmnT/PUpZGwZA526ik/bvs3X/"
    "Edn9geu8gvGiPakxYg0by3STm7S6WZdR1VQRfWAfmFZiQ8xnmx2Mi0vTjEDHC+oIIgcqFay+/kjXH27l4P7bmCHPMSP0="
    "</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>";

// The 57-byte key-exchange record for the key 00 01 .. 1F and the IV 64 65 .. 73.
inline const std::vector<uint8_t> kKeyRecord = Hex(
    "0100000020000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f000000106465666768696a"
    "6b6c6d6e6f70717273");
// kKeyRecord encrypted under FixedRsaKeyPair() with PKCS#1 v1.5 by an independent tool.
inline const std::vector<uint8_t> kKeyRecordCiphertext = Hex(
    "5c1f4a875b20c7fdff1321b566d2643393c2373e731625e3cabc496affbd581f85507c179e9fb22e89cb845b4286d493"
    "0470b6d883af685d10e5c3016696c71b8e4357ae4d6b0f7a1113183714a201b3363fac9dba837001041e544bf2705d49"
    "1534e9e0b28ce2133457c3437d2628eb31ce6a973ab18a61c2798a8bdd5e29d3");

}  // namespace lan::test
