#pragma once
// The AES key and IV of one connection: AES-256 in CBC mode with PKCS7
// padding and a 128-bit IV. Both directions of the connection, and every
// message, use the same key and the same IV; the peer relies on exactly that.
//
// Ownership and threads: immutable once made, shared (std::shared_ptr) by the
// connection's AesEncrypter and AesDecrypter. Each Encrypt or Decrypt makes
// and releases its own cipher context, so one Aes may encrypt and decrypt on
// different threads at once.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace lan {

class Aes {
 public:
  static constexpr int32_t kKeySize = 32;  // bytes: AES-256
  static constexpr int32_t kIVSize = 16;   // bytes: one block
  static constexpr int32_t kBlockSize = 16;

  // A fresh key and IV from the system's cryptographic random source; null
  // with `error` set when that source fails.
  static std::shared_ptr<const Aes> Create(std::string& error);
  // The key and IV a peer sent (AesKeyPair). Null with `error` set unless the
  // key has kKeySize and the IV kIVSize bytes.
  static std::shared_ptr<const Aes> FromKeyPair(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                                std::string& error);

  std::span<const uint8_t> Key() const { return _key; }
  std::span<const uint8_t> IV() const { return _iv; }

  // Ciphertext of `source` with PKCS7 padding: 16 * (n / 16 + 1) bytes for n
  // input bytes. Fails only when the input is larger than INT32_MAX - 16.
  bool Encrypt(std::span<const uint8_t> source, std::vector<uint8_t>& out, std::string& error) const;
  // The same ciphertext written to `target`, which must hold EncryptedSize
  // bytes; `written` is its length.
  bool EncryptTo(std::span<const uint8_t> source, std::span<uint8_t> target, int32_t& written,
                 std::string& error) const;
  // Plaintext of `source` with the padding removed. Fails for a length that
  // is zero or no multiple of 16, and for bad padding.
  bool Decrypt(std::span<const uint8_t> source, std::vector<uint8_t>& out, std::string& error) const;

  // The ciphertext length for `plainSize` bytes (saturating at INT32_MAX).
  static int32_t EncryptedSize(int32_t plainSize);

 private:
  Aes() = default;

  std::array<uint8_t, kKeySize> _key{};
  std::array<uint8_t, kIVSize> _iv{};
};

}  // namespace lan
