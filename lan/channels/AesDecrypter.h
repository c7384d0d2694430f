#pragma once
// Decrypts the payloads of `Aes` channels received on one connection.
//
// Ownership: shares the connection's Aes with its AesEncrypter.

#include <memory>

#include "lan/channels/Aes.h"
#include "lan/channels/IDecrypter.h"

namespace lan {

class AesDecrypter : public IDecrypter {
 public:
  // Without an Aes (null) every call fails.
  explicit AesDecrypter(std::shared_ptr<const Aes> aes);

  bool Decrypt(std::span<const uint8_t> source, std::vector<uint8_t>& out, std::string& error) const override;

  const std::shared_ptr<const Aes>& GetAes() const { return _aes; }

 private:
  std::shared_ptr<const Aes> _aes;
};

}  // namespace lan
