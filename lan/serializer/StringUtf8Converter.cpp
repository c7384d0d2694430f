/*
 * Supplies the UTF-8 hooks of TextConverter: stored bytes go out unchecked, so the length is
 * simply text.size(), while Decode replaces invalid input.
 */
#include "lan/serializer/StringUtf8Converter.h"

#include <cstring>

#include "lan/serializer/TextEncoding.h"

namespace lan {

size_t StringUtf8Converter::EncodedLength(const std::string& text) const { return text.size(); }

void StringUtf8Converter::Encode(const std::string& text, uint8_t* out) const {
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
}

std::string StringUtf8Converter::Decode(std::span<const uint8_t> bytes) const {
  return TextEncoding::FromUtf8(bytes);
}

}  // namespace lan
