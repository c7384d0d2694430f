#pragma once
// Decrypts the payloads of `Rsa` channels with the server's private key and
// writes the public key text that the server hands to clients.
//
// Threads: immutable after construction; safe to use from several threads.

#include <memory>
#include <string>

#include "lan/channels/IDecrypter.h"
#include "lan/channels/RsaKey.h"
#include "lan/channels/RsaParameters.h"

namespace lan {

class RsaDecrypter : public IDecrypter {
 public:
  // Imports the full key pair. When the numbers make no usable key, HasKey()
  // is false, Error() says why, Decrypt fails and the key text is empty.
  explicit RsaDecrypter(const RsaParameters& keyPair);

  bool HasKey() const { return _rsa != nullptr; }
  const std::string& Error() const { return _error; }

  // PKCS#1 v1.5 decryption of exactly one key-sized block.
  bool Decrypt(std::span<const uint8_t> source, std::vector<uint8_t>& out, std::string& error) const override;

  // "<RSAKeyValue><Modulus>…</Modulus><Exponent>…</Exponent></RSAKeyValue>"
  // with both numbers big-endian in Base64, no blank or line break anywhere.
  // When the public numbers can't be exported, logs "RSA:" and the reason
  // and returns the empty text.
  std::string ToPublicKeyXmlString() const;

 private:
  std::shared_ptr<const RsaKey> _rsa;  // null when the import failed
  std::string _error;
};

}  // namespace lan
