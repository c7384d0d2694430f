#pragma once
// Encrypts the payloads of `Aes` channels for one connection.
//
// Ownership: shares the connection's Aes with the AesDecrypter of the same
// connection; lives in the peer's node as long as the connection.

#include <memory>

#include "lan/channels/Aes.h"
#include "lan/channels/IEncrypter.h"

namespace lan {

class AesEncrypter : public IEncrypter {
 public:
  // Without an Aes (null) every call fails.
  explicit AesEncrypter(std::shared_ptr<const Aes> aes);

  bool Encrypt(std::span<const uint8_t> source, std::vector<uint8_t>& out, std::string& error) const override;
  bool EncryptTo(std::span<const uint8_t> source, std::span<uint8_t> target, int32_t& written,
                 std::string& error) const override {
    if (!_aes) {
      error = "The AES key is not set.";
      return false;
    }
    return _aes->EncryptTo(source, target, written, error);
  }
  int32_t MaxEncryptedSize(int32_t plainSize) const override { return Aes::EncryptedSize(plainSize); }

  const std::shared_ptr<const Aes>& GetAes() const { return _aes; }

 private:
  std::shared_ptr<const Aes> _aes;
};

}  // namespace lan
