/*
 * Plugs TextEncoding's ASCII functions into TextConverter, which reserves EncodedLength bytes and
 * has Encode fill them, so the two must agree.
 */
#include "lan/serializer/StringASCIIConverter.h"

#include "lan/serializer/TextEncoding.h"

namespace lan {

size_t StringASCIIConverter::EncodedLength(const std::string& text) const {
  return TextEncoding::AsciiLength(text);
}

void StringASCIIConverter::Encode(const std::string& text, uint8_t* out) const {
  TextEncoding::ToAscii(text, out);
}

std::string StringASCIIConverter::Decode(std::span<const uint8_t> bytes) const {
  return TextEncoding::FromAscii(bytes);
}

}  // namespace lan
