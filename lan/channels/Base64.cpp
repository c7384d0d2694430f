/*
 * Converts with OpenSSL's block functions, which work in whole groups of three bytes and four
 * characters. Decode adds what they leave out: it drops white space first and trims the padding
 * bytes afterwards.
 */
#include "lan/channels/Base64.h"

#include <openssl/evp.h>

namespace lan {

std::string Base64::Encode(std::span<const uint8_t> bytes) {
  // Rounds up to whole groups: 3 bytes give 4 characters, 4 bytes give 8.
  std::string text(4 * ((bytes.size() + 2) / 3), '\0');
  if (bytes.empty()) return text;
  // OpenSSL also writes a closing zero, which lands on the string's own terminator.
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                      static_cast<int>(bytes.size()));
  text.resize(static_cast<size_t>(written));
  return text;
}

bool Base64::Decode(std::string_view text, std::vector<uint8_t>& out) {
  std::string compact;
  compact.reserve(text.size());
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    compact.push_back(c);
  }
  out.clear();
  if (compact.size() % 4 != 0) return false;
  if (compact.empty()) return true;
  size_t padding = 0;
  while (padding < 2 && compact[compact.size() - 1 - padding] == '=') ++padding;
  // EVP_DecodeBlock accepts '=' only as padding but does not report how much
  // there was; a '=' before the last two characters is refused here.
  if (compact.find('=') < compact.size() - padding) return false;
  out.resize(compact.size() / 4 * 3);
  const int decoded = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(compact.data()),
                                      static_cast<int>(compact.size()));
  if (decoded < 0 || static_cast<size_t>(decoded) != out.size()) {
    out.clear();
    return false;
  }
  // OpenSSL decodes each '=' as zero bits: "QQ==" yields 3 bytes, of which 3 - 2 = 1 is data.
  out.resize(out.size() - padding);
  return true;
}

}  // namespace lan
