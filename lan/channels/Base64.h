#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding) without line breaks, as
// the RSA key text carries its numbers.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lan {

class Base64 {
 public:
  static std::string Encode(std::span<const uint8_t> bytes);
  // Decodes `text`, ignoring spaces, tabs and line breaks anywhere in it.
  // False for any other character outside the alphabet, a length that is no
  // multiple of four, or padding anywhere but at the end.
  static bool Decode(std::string_view text, std::vector<uint8_t>& out);
};

}  // namespace lan
