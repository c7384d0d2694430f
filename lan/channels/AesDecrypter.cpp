#include "lan/channels/AesDecrypter.h"

#include <utility>

namespace lan {

AesDecrypter::AesDecrypter(std::shared_ptr<const Aes> aes) : aes_(std::move(aes)) {}

bool AesDecrypter::Decrypt(std::span<const uint8_t> source, std::vector<uint8_t>& out, std::string& error) const {
  if (!aes_) {
    error = "The AES key is not set.";
    out.clear();
    return false;
  }
  return aes_->Decrypt(source, out, error);
}

}  // namespace lan
