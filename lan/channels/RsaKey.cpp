/*
 * Wraps OpenSSL's EVP interface so that a key can be generated, imported from big-endian numbers,
 * exported back and used for one-block encryption and decryption. Both imports check their arrays
 * and go through FromData, which returns a key that an RsaKey then owns. Export reads the numbers
 * back through GetNumber, and both directions of the cipher share Transform. Failures are reported
 * as false or null with an error text.
 */
#include "lan/channels/RsaKey.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include "lan/channels/OpenSslError.h"

namespace lan {
namespace {

struct PkeyCtxDeleter {
  void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
// Wipes the number before freeing it, since it may be a private exponent or a prime.
struct BnDeleter {
  void operator()(BIGNUM* bn) const { BN_clear_free(bn); }
};
struct ParamBldDeleter {
  void operator()(OSSL_PARAM_BLD* bld) const { OSSL_PARAM_BLD_free(bld); }
};
struct ParamDeleter {
  void operator()(OSSL_PARAM* params) const { OSSL_PARAM_free(params); }
};
using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, PkeyCtxDeleter>;
using Bn = std::unique_ptr<BIGNUM, BnDeleter>;

// OpenSSL refuses moduli above this size; checked first so a peer's huge
// number is not even converted.
constexpr size_t kMaxModulusBytes = 16384 / 8;

// Collects the named numbers in a parameter builder, turns them into a parameter array and lets
// OpenSSL make the key from it. `selection` tells OpenSSL whether to expect a public key or a key
// pair. The caller owns the result, which is null on failure.
std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> FromData(int selection,
                                                        const std::vector<std::pair<const char*, std::span<const uint8_t>>>& numbers,
                                                        std::string& error) {
  std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> none(nullptr, EVP_PKEY_free);
  std::unique_ptr<OSSL_PARAM_BLD, ParamBldDeleter> bld(OSSL_PARAM_BLD_new());
  // The builder stores only references to the pushed numbers, so they must stay alive until
  // OSSL_PARAM_BLD_to_param has copied them.
  std::vector<Bn> bns;
  if (!bld) {
    error = OpenSslError("Out of memory.");
    return none;
  }
  for (const auto& [name, bytes] : numbers) {
    // Leading zero bytes do not change the value: 00 01 00 01 and 01 00 01 both give 65537.
    Bn bn(BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr));
    if (!bn || OSSL_PARAM_BLD_push_BN(bld.get(), name, bn.get()) != 1) {
      error = OpenSslError("Bad key number.");
      return none;
    }
    bns.push_back(std::move(bn));
  }
  std::unique_ptr<OSSL_PARAM, ParamDeleter> params(OSSL_PARAM_BLD_to_param(bld.get()));
  PkeyCtx ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
  EVP_PKEY* key = nullptr;
  if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1 ||
      EVP_PKEY_fromdata(ctx.get(), &key, selection, params.get()) != 1) {
    error = OpenSslError("Bad Data.");
    return none;
  }
  return {key, EVP_PKEY_free};
}

// Writes one number of the key big-endian, with zeros in front up to `width` bytes. A width of 0
// gives the shortest form, so the exponent 65537 becomes the three bytes 01 00 01.
bool GetNumber(EVP_PKEY* key, const char* name, int32_t width, std::vector<uint8_t>& out, std::string& error) {
  // Starting from null makes OpenSSL allocate the number, which is then ours to free.
  BIGNUM* raw = nullptr;
  if (EVP_PKEY_get_bn_param(key, name, &raw) != 1) {
    error = OpenSslError("Key not valid for use in specified state.");
    return false;
  }
  Bn bn(raw);
  const int bytes = BN_num_bytes(bn.get());
  // The larger of the two sizes is used, so a number wider than `width` is never cut.
  out.assign(static_cast<size_t>(width > bytes ? width : bytes), 0);
  BN_bn2binpad(bn.get(), out.data(), static_cast<int>(out.size()));
  return true;
}

// One PKCS#1 v1.5 encryption or decryption with `key`: `init` and `run` are
// OpenSSL's pair for the direction. The first `run` asks for the output size.
bool Transform(EVP_PKEY* key, int (*init)(EVP_PKEY_CTX*),
               int (*run)(EVP_PKEY_CTX*, unsigned char*, size_t*, const unsigned char*, size_t),
               const char* failure, std::span<const uint8_t> source, std::vector<uint8_t>& out,
               std::string& error) {
  // A context of its own for each call keeps operation state out of the shared key. `source` must
  // not view `out`, because the resize below may move that array.
  PkeyCtx ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
  size_t length = 0;
  // The padding can be set only after `init` has chosen the operation.
  if (!ctx || init(ctx.get()) != 1 || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
      run(ctx.get(), nullptr, &length, source.data(), source.size()) != 1) {
    error = OpenSslError(failure);
    out.clear();
    return false;
  }
  out.resize(length);
  if (run(ctx.get(), out.data(), &length, source.data(), source.size()) != 1) {
    error = OpenSslError(failure);
    out.clear();
    return false;
  }
  // The first length is an upper bound; the second run stores the real one. Decrypting a 128-byte
  // block that holds 16 bytes sizes `out` to 128 and then trims it to 16.
  out.resize(length);
  return true;
}

}  // namespace

RsaKey::~RsaKey() { EVP_PKEY_free(_key); }

std::unique_ptr<RsaKey> RsaKey::Generate(int bits, std::string& error) {
  PkeyCtx ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
  EVP_PKEY* key = nullptr;
  // The public exponent is OpenSSL's default, 65537.
  if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_CTX_set_rsa_keygen_bits(ctx.get(), bits) != 1 ||
      EVP_PKEY_generate(ctx.get(), &key) != 1) {
    error = OpenSslError("Key generation failed.");
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not reach it.
  return std::unique_ptr<RsaKey>(new RsaKey(key));
}

std::unique_ptr<RsaKey> RsaKey::FromPublic(std::span<const uint8_t> modulus, std::span<const uint8_t> exponent,
                                           std::string& error) {
  // An empty array would otherwise convert to the number 0.
  if (modulus.empty() || exponent.empty() || modulus.size() > kMaxModulusBytes ||
      exponent.size() > kMaxModulusBytes) {
    error = "Bad Data.";
    return nullptr;
  }
  auto key = FromData(EVP_PKEY_PUBLIC_KEY,
                      {{OSSL_PKEY_PARAM_RSA_N, modulus}, {OSSL_PKEY_PARAM_RSA_E, exponent}}, error);
  if (!key) return nullptr;
  // release() passes ownership on; from here ~RsaKey frees the key.
  return std::unique_ptr<RsaKey>(new RsaKey(key.release()));
}

std::unique_ptr<RsaKey> RsaKey::FromPrivate(const RsaParameters& p, std::string& error) {
  if (p.Modulus.empty() || p.Exponent.empty() || p.D.empty() || p.Modulus.size() > kMaxModulusBytes) {
    error = "Bad Data.";
    return nullptr;
  }
  std::vector<std::pair<const char*, std::span<const uint8_t>>> numbers = {
      {OSSL_PKEY_PARAM_RSA_N, p.Modulus}, {OSSL_PKEY_PARAM_RSA_E, p.Exponent}, {OSSL_PKEY_PARAM_RSA_D, p.D}};
  // The CRT numbers come as a full set or not at all. With none, the key is built from modulus,
  // exponent and D; with P and Q but no DP, the import fails.
  const bool anyCrt = !p.P.empty() || !p.Q.empty() || !p.DP.empty() || !p.DQ.empty() || !p.InverseQ.empty();
  const bool allCrt = !p.P.empty() && !p.Q.empty() && !p.DP.empty() && !p.DQ.empty() && !p.InverseQ.empty();
  if (anyCrt && !allCrt) {
    error = "Bad Data.";
    return nullptr;
  }
  if (allCrt) {
    numbers.insert(numbers.end(), {{OSSL_PKEY_PARAM_RSA_FACTOR1, p.P},
                                   {OSSL_PKEY_PARAM_RSA_FACTOR2, p.Q},
                                   {OSSL_PKEY_PARAM_RSA_EXPONENT1, p.DP},
                                   {OSSL_PKEY_PARAM_RSA_EXPONENT2, p.DQ},
                                   {OSSL_PKEY_PARAM_RSA_COEFFICIENT1, p.InverseQ}});
  }
  auto key = FromData(EVP_PKEY_KEYPAIR, numbers, error);
  if (!key) return nullptr;
  return std::unique_ptr<RsaKey>(new RsaKey(key.release()));
}

int32_t RsaKey::Size() const { return EVP_PKEY_get_size(_key); }

// Clears `out` first, so no number of an earlier key survives. After a failure it may hold the
// numbers read up to that point.
bool RsaKey::Export(bool includePrivate, RsaParameters& out, std::string& error) const {
  out = RsaParameters{};
  const int32_t size = Size();
  // Rounded up for odd sizes: a 128-byte modulus gives 64 and a 129-byte one 65. D is padded to
  // the full size and the CRT numbers to this half, so their lengths do not vary with leading
  // zeros.
  const int32_t half = (size + 1) / 2;
  if (!GetNumber(_key, OSSL_PKEY_PARAM_RSA_N, 0, out.Modulus, error) ||
      !GetNumber(_key, OSSL_PKEY_PARAM_RSA_E, 0, out.Exponent, error)) {
    return false;
  }
  if (!includePrivate) return true;
  return GetNumber(_key, OSSL_PKEY_PARAM_RSA_D, size, out.D, error) &&
         GetNumber(_key, OSSL_PKEY_PARAM_RSA_FACTOR1, half, out.P, error) &&
         GetNumber(_key, OSSL_PKEY_PARAM_RSA_FACTOR2, half, out.Q, error) &&
         GetNumber(_key, OSSL_PKEY_PARAM_RSA_EXPONENT1, half, out.DP, error) &&
         GetNumber(_key, OSSL_PKEY_PARAM_RSA_EXPONENT2, half, out.DQ, error) &&
         GetNumber(_key, OSSL_PKEY_PARAM_RSA_COEFFICIENT1, half, out.InverseQ, error);
}

bool RsaKey::Encrypt(std::span<const uint8_t> source, std::vector<uint8_t>& out, std::string& error) const {
  return Transform(_key, EVP_PKEY_encrypt_init, EVP_PKEY_encrypt, "Encryption failed.", source, out, error);
}

bool RsaKey::Decrypt(std::span<const uint8_t> source, std::vector<uint8_t>& out, std::string& error) const {
  // Shorter input is refused as well: a 1024-bit key takes exactly 128 bytes, not 127 or 256.
  if (source.size() != static_cast<size_t>(Size())) {
    error = "The data to be decrypted exceeds the maximum for this modulus.";
    out.clear();
    return false;
  }
  return Transform(_key, EVP_PKEY_decrypt_init, EVP_PKEY_decrypt, "Decryption failed.", source, out, error);
}

}  // namespace lan
