/*
 * Plugs TextEncoding's UTF-16 functions into TextConverter, which frames the bytes.
 */
#include "lan/serializer/StringUnicodeConverter.h"

#include "lan/serializer/TextEncoding.h"

namespace lan {

size_t StringUnicodeConverter::EncodedLength(const std::string& text) const {
  // The count is in bytes: U+1F600 takes 2 units, so 4.
  return 2 * TextEncoding::Utf16Length(text);
}

void StringUnicodeConverter::Encode(const std::string& text, uint8_t* out) const {
  TextEncoding::ToUtf16LE(text, out);
}

std::string StringUnicodeConverter::Decode(std::span<const uint8_t> bytes) const {
  return TextEncoding::FromUtf16LE(bytes);
}

}  // namespace lan
