#pragma once
// The shape of the varint converters: T as a 7-bit varint, zigzag-mapped
// first when T is signed (see VarintBitConverter). No null form. Not
// registered: name one for a field, Data<VarIntConverter>(index, &C::member).

#include <cstdint>

#include "lan/serializer/TypedConverter.h"
#include "lan/serializer/VarintBitConverter.h"

namespace lan {

template <class T>
class VarintConverter : public TypedConverter<T> {
 public:
  static constexpr int32_t kBits = static_cast<int32_t>(8 * sizeof(T));

  int32_t MinDataSize() const override { return 1; }

 protected:
  bool SerializeValue(BytePacker& packer, const T& data) const override {
    int32_t size = 0;
    return VarintBitConverter::GetVarintBytes(VarintBitConverter::ToVarintValue(data), packer, size);
  }

  bool DeserializeValue(BytePacker& packer, T& out) const override {
    uint64_t raw = 0;
    int32_t size = 0;
    if (!VarintBitConverter::ToTarget(packer, kBits, raw, size)) return false;
    out = VarintBitConverter::FromVarintValue<T>(raw);
    return true;
  }

  int32_t ValueDataSize(const T& data) const override { return VarintBitConverter::VarintLength(VarintBitConverter::ToVarintValue(data)); }

  bool SkipValue(BytePacker& packer, int32_t& size) const override {
    uint64_t raw = 0;
    return VarintBitConverter::ToTarget(packer, kBits, raw, size);
  }
};

}  // namespace lan
