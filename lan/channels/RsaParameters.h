#pragma once
// An RSA key as its numbers, each an unsigned big-endian byte array. A public
// key has only `Modulus` and `Exponent`; a private key also has `D` and,
// optionally, the CRT numbers `P`, `Q`, `DP`, `DQ`, `InverseQ` (all five or
// none).

#include <cstdint>
#include <string>
#include <vector>

namespace lan {

struct RsaParameters {
  std::vector<uint8_t> Exponent;
  std::vector<uint8_t> Modulus;
  std::vector<uint8_t> P;
  std::vector<uint8_t> Q;
  std::vector<uint8_t> DP;
  std::vector<uint8_t> DQ;
  std::vector<uint8_t> InverseQ;
  std::vector<uint8_t> D;

  static constexpr int kDefaultKeyBits = 1024;

  // Makes a new key pair of `bits` bits with the public exponent 65537:
  // `publicKey` gets its public numbers, `privateKey` all of them. False with
  // `error` set when key generation fails.
  static bool GenerateKeyPair(RsaParameters& publicKey, RsaParameters& privateKey, std::string& error,
                              int bits = kDefaultKeyBits);
};

}  // namespace lan
