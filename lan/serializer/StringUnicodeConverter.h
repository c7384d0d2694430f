#pragma once
// Text as UTF-16 little-endian without a byte-order mark: the int32 byte
// count (2 per code unit), then the code units (A is 00 00 00 02 41 00).
// Lone surrogates and an odd last byte read as U+FFFD. Not registered: name
// it for a field, Data<StringUnicodeConverter>.

#include <memory>

#include "lan/serializer/TextConverter.h"

namespace lan {

class StringUnicodeConverter final : public TextConverter {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<StringUnicodeConverter>(); }

 protected:
  size_t EncodedLength(const std::string& text) const override;
  void Encode(const std::string& text, uint8_t* out) const override;
  std::string Decode(std::span<const uint8_t> bytes) const override;
};

}  // namespace lan
