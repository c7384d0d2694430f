#pragma once
// Decrypts one channel payload received from a peer. The source is outside
// input: any bytes at all must give a result or a reported failure. Safe to
// call concurrently.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lan {

class IDecrypter {
 public:
  virtual ~IDecrypter() = default;

  // Replaces `out` with the plaintext of `source`. False with `error` set for
  // a ciphertext of the wrong length, bad padding or a missing key.
  virtual bool Decrypt(std::span<const uint8_t> source, std::vector<uint8_t>& out,
                       std::string& error) const = 0;
};

}  // namespace lan
