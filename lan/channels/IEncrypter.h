#pragma once
// Encrypts one channel payload. Sessions hold encrypters per connection and
// may call them from several sending tasks at once, so implementations are
// safe to call concurrently.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lan {

class IEncrypter {
 public:
  virtual ~IEncrypter() = default;

  // Replaces `out` with the ciphertext of `source`. False with `error` set
  // when the cipher refuses the input (for RSA, more bytes than one block
  // holds) or has no key; `out` is then unspecified.
  virtual bool Encrypt(std::span<const uint8_t> source, std::vector<uint8_t>& out,
                       std::string& error) const = 0;

  // The same ciphertext written straight to `target`, which must hold
  // MaxEncryptedSize(source.size()) bytes; `written` is its length. Saves
  // the copy out of a separate array where the cipher can do that.
  virtual bool EncryptTo(std::span<const uint8_t> source, std::span<uint8_t> target, int32_t& written,
                         std::string& error) const {
    std::vector<uint8_t> out;
    if (!Encrypt(source, out, error)) return false;
    if (out.size() > target.size()) {
      error = "The ciphertext does not fit.";
      return false;
    }
    std::copy(out.begin(), out.end(), target.begin());
    written = static_cast<int32_t>(out.size());
    return true;
  }

  // The most bytes Encrypt can produce for `plainSize` input bytes, so that
  // senders can size a frame buffer before encrypting.
  virtual int32_t MaxEncryptedSize(int32_t plainSize) const = 0;
};

}  // namespace lan
