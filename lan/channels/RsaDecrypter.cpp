#include "lan/channels/RsaDecrypter.h"

#include "lan/channels/Base64.h"
#include "lan/channels/Util.h"

namespace lan {

RsaDecrypter::RsaDecrypter(const RsaParameters& keyPair) { rsa_ = RsaKey::FromPrivate(keyPair, error_); }

bool RsaDecrypter::Decrypt(std::span<const uint8_t> source, std::vector<uint8_t>& out, std::string& error) const {
  if (!rsa_) {
    error = "The RSA key is not set.";
    out.clear();
    return false;
  }
  return rsa_->Decrypt(source, out, error);
}

std::string RsaDecrypter::ToPublicKeyXmlString() const {
  RsaParameters numbers;
  std::string error = error_.empty() ? "The RSA key is not set." : error_;
  if (!rsa_ || !rsa_->Export(false, numbers, error)) {
    Util::Log("RSA:" + error);
    return {};
  }
  return "<RSAKeyValue><Modulus>" + Base64::Encode(numbers.Modulus) + "</Modulus><Exponent>" +
         Base64::Encode(numbers.Exponent) + "</Exponent></RSAKeyValue>";
}

}  // namespace lan
