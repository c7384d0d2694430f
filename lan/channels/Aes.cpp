/*
 * Wraps OpenSSL's cipher calls around a key and IV that are either drawn at random or copied from
 * a peer. Encrypt sizes a vector and leaves the work to EncryptTo, which writes into memory the
 * caller supplies; Decrypt does its own sizing. Failures come back as false or null with a text in
 * `error`, and the vector forms also empty their output.
 */
#include "lan/channels/Aes.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <memory>

#include "lan/channels/OpenSslError.h"

namespace lan {
namespace {

// Fetched once: an explicit fetch avoids the provider look-up that every
// init with EVP_aes_256_cbc() would repeat. Lives for the process.
const EVP_CIPHER* Cipher() {
  // A failed fetch is kept too, so callers test the result for null before use.
  static EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
  return cipher;
}

// Lets a unique_ptr release the context on every return path, including the failures halfway
// through.
struct CtxDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

}  // namespace

std::shared_ptr<const Aes> Aes::Create(std::string& error) {
  // The constructor is private, which std::make_shared can't reach, hence the plain new.
  std::shared_ptr<Aes> aes(new Aes());
  if (RAND_bytes(aes->_key.data(), kKeySize) != 1 || RAND_bytes(aes->_iv.data(), kIVSize) != 1) {
    error = OpenSslError("The random source failed.");
    return nullptr;
  }
  return aes;
}

std::shared_ptr<const Aes> Aes::FromKeyPair(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                            std::string& error) {
  if (key.size() != static_cast<size_t>(kKeySize)) {
    error = "Specified key is not a valid size for this algorithm.";
    return nullptr;
  }
  if (iv.size() != static_cast<size_t>(kIVSize)) {
    error = "Specified initialization vector (IV) does not match the block size for this algorithm.";
    return nullptr;
  }
  std::shared_ptr<Aes> aes(new Aes());
  std::copy(key.begin(), key.end(), aes->_key.begin());
  std::copy(iv.begin(), iv.end(), aes->_iv.begin());
  return aes;
}

int32_t Aes::EncryptedSize(int32_t plainSize) {
  // Padding is always added, so a full block grows by another one: 0 and 15 bytes give 16, and 16
  // bytes give 32. The 64-bit sum keeps sizes near INT32_MAX from overflowing before the clamp,
  // and a negative size counts as 0.
  const int64_t size = (static_cast<int64_t>(std::max(plainSize, 0)) / kBlockSize + 1) * kBlockSize;
  return size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(size);
}

bool Aes::Encrypt(std::span<const uint8_t> source, std::vector<uint8_t>& out, std::string& error) const {
  // Leaves room for a whole block of padding, so the casts to int32_t and the padded size below
  // stay in range.
  if (source.size() > static_cast<size_t>(INT32_MAX - kBlockSize)) {
    error = "The input is too large to encrypt.";
    out.clear();
    return false;
  }
  out.resize(static_cast<size_t>(EncryptedSize(static_cast<int32_t>(source.size()))));
  int32_t written = 0;
  if (!EncryptTo(source, out, written, error)) {
    out.clear();
    return false;
  }
  out.resize(static_cast<size_t>(written));
  return true;
}

bool Aes::EncryptTo(std::span<const uint8_t> source, std::span<uint8_t> target, int32_t& written,
                    std::string& error) const {
  // The size of the source is tested first, because the cast in the second test relies on it. A
  // target that is too small is reported with the same text.
  if (source.size() > static_cast<size_t>(INT32_MAX - kBlockSize) ||
      target.size() < static_cast<size_t>(EncryptedSize(static_cast<int32_t>(source.size())))) {
    error = "The input is too large to encrypt.";
    return false;
  }
  std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter> ctx(EVP_CIPHER_CTX_new());
  const int n = static_cast<int>(source.size());
  int updated = 0;
  int final = 0;
  // The calls must run in this order, and the final one writes the padded last block behind the
  // update's output. For 20 bytes the update writes 16 and the final step 16, so `written` becomes
  // 32. On failure `written` is not set, though part of the target may be.
  if (!ctx || Cipher() == nullptr ||
      EVP_EncryptInit_ex2(ctx.get(), Cipher(), _key.data(), _iv.data(), nullptr) != 1 ||
      EVP_EncryptUpdate(ctx.get(), target.data(), &updated, source.data(), n) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), target.data() + updated, &final) != 1) {
    error = OpenSslError("Encryption failed.");
    return false;
  }
  written = updated + final;
  return true;
}

bool Aes::Decrypt(std::span<const uint8_t> source, std::vector<uint8_t>& out, std::string& error) const {
  // Checked here rather than left to the cipher so the failure reads the same
  // whatever the library version says.
  if (source.empty() || source.size() % kBlockSize != 0 || source.size() > static_cast<size_t>(INT32_MAX)) {
    error = "The input data is not a complete block.";
    out.clear();
    return false;
  }
  std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter> ctx(EVP_CIPHER_CTX_new());
  const int n = static_cast<int>(source.size());
  // The update step may hold back the last block until the final step, so
  // the output never exceeds the input.
  out.resize(source.size());
  int written = 0;
  int final = 0;
  if (!ctx || Cipher() == nullptr ||
      EVP_DecryptInit_ex2(ctx.get(), Cipher(), _key.data(), _iv.data(), nullptr) != 1 ||
      EVP_DecryptUpdate(ctx.get(), out.data(), &written, source.data(), n) != 1) {
    error = OpenSslError("Decryption failed.");
    out.clear();
    return false;
  }
  // This step checks and strips the padding, so a wrong key usually shows up here rather than in
  // the update.
  if (EVP_DecryptFinal_ex(ctx.get(), out.data() + written, &final) != 1) {
    OpenSslError("");  // drops the queued error; the padding is what failed
    error = "Padding is invalid and cannot be removed.";
    out.clear();
    return false;
  }
  // Cuts off the room that padding took: 32 bytes of ciphertext from a 20-byte message give 16
  // from the update and 4 from the final step.
  out.resize(static_cast<size_t>(written + final));
  return true;
}

}  // namespace lan
