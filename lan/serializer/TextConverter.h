#pragma once
// The shape of the three text converters: an int32 byte count n, then the n
// bytes of the text in the converter's character set. The null form is the
// count -1 (any negative count reads as null); the empty text is 00 00 00 00.
// Texts are std::string holding UTF-8; a std::optional<std::string> keeps
// null distinct from the empty text.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "lan/serializer/TypedConverter.h"

namespace lan {

class TextConverter : public TypedConverter<std::string> {
 public:
  Converter::NullForm GetNullForm() const override { return Converter::NullForm::Count; }
  int32_t MinDataSize() const override { return 4; }

 protected:
  // The bytes `text` takes in this character set.
  virtual size_t EncodedLength(const std::string& text) const = 0;
  // Writes exactly EncodedLength(text) bytes to `out`.
  virtual void Encode(const std::string& text, uint8_t* out) const = 0;
  virtual std::string Decode(std::span<const uint8_t> bytes) const = 0;
  // Decode written over `out`; a converter overrides it to reuse the storage.
  virtual void DecodeInto(std::span<const uint8_t> bytes, std::string& out) const { out = Decode(bytes); }

  bool SerializeValue(BytePacker& packer, const std::string& data) const override;
  bool DeserializeValue(BytePacker& packer, std::string& out) const override;
  int32_t ValueDataSize(const std::string& data) const override;
  bool SkipValue(BytePacker& packer, int32_t& size) const override;
};

}  // namespace lan
