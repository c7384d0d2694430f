#pragma once
// The shape of the converters whose value follows a presence byte: 01, then a
// body of fixed length, `Size` bytes in all. The null form is the byte 00,
// and any other presence byte reads as present; a null encoding reads as
// T{}. The size of a value is the constant `Size`; the skip form passes
// `Size` bytes, or 1 when absent.
//
// `Body` is the converter itself (CRTP) and provides the body as
//   static bool WriteBody(BytePacker& packer, const T& data);
//   static bool ReadBody(BytePacker& packer, T& out);
// (a friend of this class when private).

#include <cstdint>

#include "lan/serializer/TypedConverter.h"

namespace lan {

template <class T, class Body, int32_t Size>
class PresenceByteConverter : public TypedConverter<T> {
 public:
  static constexpr int32_t kSize = Size;

  Converter::NullForm GetNullForm() const override { return Converter::NullForm::PresenceByte; }
  int32_t MinDataSize() const override { return 1; }
  int32_t FixedDataSize() const final { return kSize; }

 protected:
  bool SerializeValue(BytePacker& packer, const T& data) const override {
    return packer.Write(static_cast<uint8_t>(1)) && Body::WriteBody(packer, data);
  }

  bool DeserializeValue(BytePacker& packer, T& out) const override {
    uint8_t presence = 0;
    if (!packer.ReadByte(presence)) return false;
    if (presence == 0) {
      out = T{};
      return true;
    }
    return Body::ReadBody(packer, out);
  }

  int32_t ValueDataSize(const T&) const final { return kSize; }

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
