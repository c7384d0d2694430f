#pragma once
// The fixed-width value converters: bool (01 true, 00 false; only 01 reads as
// true), one UTF-16 code unit, 8- to 64-bit integers (two's complement) and
// IEEE floats, each big-endian. No null form; the size is the constant width,
// whatever the value. The hooks are final, so a converter of this family
// always writes these bytes and arrays may write whole runs of them at once.

#include <cstdint>
#include <type_traits>

#include "lan/serializer/TypedConverter.h"

namespace lan {

template <class T>
class FixedWidthConverter : public TypedConverter<T> {
 public:
  static constexpr int32_t kWidth = static_cast<int32_t>(sizeof(T));

  int32_t MinDataSize() const final { return kWidth; }
  int32_t FixedDataSize() const final { return kWidth; }

  // What every converter of this family does, for callers that found one and
  // skip the indirect calls (a class field, an array run).
  static bool Write(BytePacker& packer, const T& data) { return packer.Write(data); }
  static bool Read(BytePacker& packer, T& out) {
    if constexpr (std::is_same_v<T, bool>) return packer.ReadBool(out);
    else if constexpr (std::is_same_v<T, char16_t>) return packer.ReadChar(out);
    else if constexpr (std::is_same_v<T, int8_t>) return packer.ReadSByte(out);
    else if constexpr (std::is_same_v<T, uint8_t>) return packer.ReadByte(out);
    else if constexpr (std::is_same_v<T, int16_t>) return packer.ReadShort(out);
    else if constexpr (std::is_same_v<T, uint16_t>) return packer.ReadUShort(out);
    else if constexpr (std::is_same_v<T, int32_t>) return packer.ReadInt(out);
    else if constexpr (std::is_same_v<T, uint32_t>) return packer.ReadUInt(out);
    else if constexpr (std::is_same_v<T, int64_t>) return packer.ReadLong(out);
    else if constexpr (std::is_same_v<T, uint64_t>) return packer.ReadULong(out);
    else if constexpr (std::is_same_v<T, float>) return packer.ReadFloat(out);
    else {
      static_assert(std::is_same_v<T, double>, "not a fixed-width value type");
      return packer.ReadDouble(out);
    }
  }

 protected:
  bool SerializeValue(BytePacker& packer, const T& data) const final { return Write(packer, data); }
  bool DeserializeValue(BytePacker& packer, T& out) const final { return Read(packer, out); }

  int32_t ValueDataSize(const T&) const final { return kWidth; }

  bool SkipValue(BytePacker& packer, int32_t& size) const final {
    if (!packer.Skip(kWidth)) return false;
    size = kWidth;
    return true;
  }
};

}  // namespace lan
