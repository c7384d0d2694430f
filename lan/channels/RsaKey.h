#pragma once
// One RSA key held by OpenSSL, public only or with its private part, with
// PKCS#1 v1.5 encryption padding (never OAEP: the peer expects v1.5).
//
// Ownership and threads: immutable once made; encryption and decryption make
// their own operation context, so one key serves several threads at once.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "lan/channels/RsaParameters.h"

typedef struct evp_pkey_st EVP_PKEY;

namespace lan {

class RsaKey {
 public:
  ~RsaKey();
  RsaKey(const RsaKey&) = delete;
  RsaKey& operator=(const RsaKey&) = delete;

  // Null with `error` set on failure.
  static std::unique_ptr<RsaKey> Generate(int bits, std::string& error);
  static std::unique_ptr<RsaKey> FromPublic(std::span<const uint8_t> modulus, std::span<const uint8_t> exponent,
                                            std::string& error);
  // A private key from `Modulus`, `Exponent`, `D` and the CRT numbers when
  // all five are present.
  static std::unique_ptr<RsaKey> FromPrivate(const RsaParameters& parameters, std::string& error);

  // The modulus size in bytes: the length of every ciphertext.
  int32_t Size() const;
  // `includePrivate` on a public-only key fails.
  bool Export(bool includePrivate, RsaParameters& out, std::string& error) const;

  // At most Size() - 11 bytes in, exactly Size() bytes out.
  bool Encrypt(std::span<const uint8_t> source, std::vector<uint8_t>& out, std::string& error) const;
  bool Decrypt(std::span<const uint8_t> source, std::vector<uint8_t>& out, std::string& error) const;

 private:
  explicit RsaKey(EVP_PKEY* key) : _key(key) {}

  EVP_PKEY* _key;  // owned
};

}  // namespace lan
