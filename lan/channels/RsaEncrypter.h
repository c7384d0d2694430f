#pragma once
// Encrypts the payloads of `Rsa` channels under the server's public key (the
// client side of the key exchange). Holds a fresh key of its own from
// construction until FromPublicKeyXmlString imports the peer's key.
//
// Threads: Encrypt may run on several threads at once, also while
// FromPublicKeyXmlString replaces the key (each call uses the key that was in
// place when it started).

#include <memory>
#include <mutex>
#include <string_view>

#include "lan/channels/IEncrypter.h"
#include "lan/channels/RsaKey.h"

namespace lan {

class RsaEncrypter : public IEncrypter {
 public:
  // The longest key text accepted; a 16384-bit key's text is far shorter.
  static constexpr size_t kMaxKeyTextLength = 8192;

  // Generates a fresh 1024-bit key. Should generation fail, Encrypt fails
  // until a key is imported.
  RsaEncrypter();

  // Imports the public key from its key text (the root element RSAKeyValue
  // with the children Modulus and Exponent in Base64; other children are
  // ignored and a later child of the same name wins). The text comes from
  // the peer: false with `error` set for a text longer than
  // kMaxKeyTextLength, one that is no XML or has a DOCTYPE, another root
  // element, bad Base64 or an unusable key. The current key is kept then.
  bool FromPublicKeyXmlString(std::string_view xmlString, std::string& error);

  // PKCS#1 v1.5 encryption: at most KeySize() - 11 bytes in (117 for a
  // 1024-bit key), exactly KeySize() bytes out.
  bool Encrypt(std::span<const uint8_t> source, std::vector<uint8_t>& out, std::string& error) const override;
  // The key's size in bytes, whatever the input size (0 without a key).
  int32_t MaxEncryptedSize(int32_t plainSize) const override;

  int32_t KeySize() const;

 private:
  std::shared_ptr<const RsaKey> Current() const;

  mutable std::mutex _mutex;
  std::shared_ptr<const RsaKey> _rsa;  // guarded by _mutex; may be null
};

}  // namespace lan
