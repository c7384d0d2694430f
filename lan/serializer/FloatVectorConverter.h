#pragma once
// The shape of the vector and quaternion converters: a presence byte 01, then
// the components in order (x, y, z, w), each an IEEE single, big-endian. The
// null form is the byte 00 (any other presence byte reads as present). The
// size of a value is the constant 1 + 4 per component.

#include <cstdint>

#include "lan/serializer/TypedConverter.h"

namespace lan {

template <class T, float T::*... Components>
class FloatVectorConverter : public TypedConverter<T> {
 public:
  static constexpr int32_t kSize = 1 + 4 * static_cast<int32_t>(sizeof...(Components));

  Converter::NullForm GetNullForm() const override { return Converter::NullForm::PresenceByte; }
  int32_t MinDataSize() const override { return 1; }

 protected:
  bool SerializeValue(BytePacker& packer, const T& data) const override {
    return packer.Write(static_cast<uint8_t>(1)) && (packer.Write(data.*Components) && ...);
  }

  // A null encoding reads as the zero vector.
  bool DeserializeValue(BytePacker& packer, T& out) const override {
    uint8_t presence = 0;
    if (!packer.ReadByte(presence)) return false;
    if (presence == 0) {
      out = T{};
      return true;
    }
    return (packer.ReadFloat(out.*Components) && ...);
  }

  int32_t ValueDataSize(const T&) const override { return kSize; }

  bool SkipValue(BytePacker& packer, int32_t& size) const override {
    uint8_t presence = 0;
    if (!packer.PeekByte(presence)) return false;
    const int32_t passed = presence == 0 ? 1 : kSize;
    if (!packer.Skip(passed)) return false;
    size = passed;
    return true;
  }
};

}  // namespace lan
