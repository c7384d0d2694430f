/*
 * Takes the oldest queued code, prefers its reason text, uses the number when there is none, then
 * drops the remaining entries.
 */
#include "lan/channels/OpenSslError.h"

#include <openssl/err.h>

namespace lan {

std::string OpenSslError(std::string_view fallback) {
  const unsigned long code = ERR_get_error();
  std::string message(fallback);
  if (code != 0) {
    const char* reason = ERR_reason_error_string(code);
    message = reason != nullptr ? reason : "OpenSSL error " + std::to_string(code);
  }
  ERR_clear_error();
  return message;
}

}  // namespace lan
