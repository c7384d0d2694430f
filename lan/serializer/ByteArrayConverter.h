#pragma once
// A byte array, std::vector<uint8_t>: the int32 count n, then the n bytes.
// The null form is the count -1 (any negative count reads as null); a count
// of 0 reads as an empty array. Use std::optional<std::vector<uint8_t>> where
// null must stay distinct from empty.

#include <cstdint>
#include <memory>
#include <vector>

#include "lan/serializer/TypedConverter.h"

namespace lan {

class ByteArrayConverter final : public TypedConverter<std::vector<uint8_t>> {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<ByteArrayConverter>(); }

  Converter::NullForm GetNullForm() const override { return Converter::NullForm::Count; }
  int32_t MinDataSize() const override { return 4; }

 protected:
  bool SerializeValue(BytePacker& packer, const std::vector<uint8_t>& data) const override;
  bool DeserializeValue(BytePacker& packer, std::vector<uint8_t>& out) const override;
  int32_t ValueDataSize(const std::vector<uint8_t>& data) const override;
  bool SkipValue(BytePacker& packer, int32_t& size) const override;
};

}  // namespace lan
