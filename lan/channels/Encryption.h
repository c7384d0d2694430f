#pragma once
// The cipher the session applies to a channel's payload. The channel only
// names it; the session chooses the matching encrypter or decrypter.

#include <cstdint>

namespace lan {

enum class Encryption : int32_t {
  None = 0,
  Aes = 1,  // AES-256-CBC under the connection's key (AesEncrypter)
  Rsa = 2,  // RSA PKCS#1 v1.5 under the server's key, client to server only
};

}  // namespace lan
