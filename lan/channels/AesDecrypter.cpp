/*
 * Passes calls on to the shared Aes; without one it fails and empties the output, as a failed
 * decryption does.
 */
#include "lan/channels/AesDecrypter.h"

#include <utility>

namespace lan {

AesDecrypter::AesDecrypter(std::shared_ptr<const Aes> aes) : _aes(std::move(aes)) {}

bool AesDecrypter::Decrypt(std::span<const uint8_t> source, std::vector<uint8_t>& out, std::string& error) const {
  if (!_aes) {
    error = "The AES key is not set.";
    out.clear();
    return false;
  }
  return _aes->Decrypt(source, out, error);
}

}  // namespace lan
