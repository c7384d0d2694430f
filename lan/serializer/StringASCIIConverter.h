#pragma once
// Text as 7-bit ASCII: the int32 byte count, then one byte per character. A
// character outside ASCII is written as '?' (3F), and a byte above 7F reads
// as '?'. Not registered: name it for a field, Data<StringASCIIConverter>.

#include <memory>

#include "lan/serializer/TextConverter.h"

namespace lan {

class StringASCIIConverter final : public TextConverter {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<StringASCIIConverter>(); }

 protected:
  size_t EncodedLength(const std::string& text) const override;
  void Encode(const std::string& text, uint8_t* out) const override;
  std::string Decode(std::span<const uint8_t> bytes) const override;
};

}  // namespace lan
