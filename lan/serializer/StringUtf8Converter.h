#pragma once
// Text as UTF-8: the int32 byte count, then the bytes (é is 00 00 00 02 C3
// A9). The registered converter of std::string. The text's bytes are written
// as they are; on reading, invalid UTF-8 becomes U+FFFD.

#include <memory>

#include "lan/serializer/TextConverter.h"

namespace lan {

class StringUtf8Converter final : public TextConverter {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<StringUtf8Converter>(); }

 protected:
  size_t EncodedLength(const std::string& text) const override;
  void Encode(const std::string& text, uint8_t* out) const override;
  std::string Decode(std::span<const uint8_t> bytes) const override;
};

}  // namespace lan
