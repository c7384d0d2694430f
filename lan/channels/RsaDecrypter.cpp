/*
 * Imports the key pair once at construction and answers both decryption and the public key text
 * from that single key; a failed import leaves it null with the reason kept.
 */
#include "lan/channels/RsaDecrypter.h"

#include "lan/channels/Base64.h"
#include "lan/channels/Util.h"

namespace lan {

RsaDecrypter::RsaDecrypter(const RsaParameters& keyPair) { _rsa = RsaKey::FromPrivate(keyPair, _error); }

bool RsaDecrypter::Decrypt(std::span<const uint8_t> source, std::vector<uint8_t>& out, std::string& error) const {
  if (!_rsa) {
    error = "The RSA key is not set.";
    out.clear();
    return false;
  }
  return _rsa->Decrypt(source, out, error);
}

std::string RsaDecrypter::ToPublicKeyXmlString() const {
  RsaParameters numbers;
  // Export replaces this text when it fails itself; the preset is logged when the import left no
  // key to export.
  std::string error = _error.empty() ? "The RSA key is not set." : _error;
  if (!_rsa || !_rsa->Export(false, numbers, error)) {
    Util::Log("RSA:" + error);
    return {};
  }
  return "<RSAKeyValue><Modulus>" + Base64::Encode(numbers.Modulus) + "</Modulus><Exponent>" +
         Base64::Encode(numbers.Exponent) + "</Exponent></RSAKeyValue>";
}

}  // namespace lan
