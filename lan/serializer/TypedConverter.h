#pragma once
// A converter of values of type T: the three value operations beside the
// skip form of Converter. Concrete converters implement the protected hooks;
// callers use the public operations.
//
// Null: for T itself there is no null (a std::string, a std::vector, a class
// object always exist). Writing T never writes null; reading a null encoding
// into T yields T{} (empty text, empty container, default object). Where null
// must stay distinct from empty, use std::optional<T>, std::unique_ptr<T> or
// std::shared_ptr<T> (see NullableConverter).

#include "lan/serializer/BytePacker.h"
#include "lan/serializer/Converter.h"

namespace lan {

template <class T>
class TypedConverter : public Converter {
 public:
  using ValueType = T;

  // Writes `data` at the packer's position and advances past it. False when
  // the packer fails (too small, read-only) or the value can't be encoded;
  // part of the value may then have been written. Size the buffer with
  // GetDataSize first.
  bool Serialize(BytePacker& packer, const T& data) const {
    if (packer.Failed()) return false;
    return SerializeValue(packer, data) && !packer.Failed();
  }

  // Reads one value at the packer's position into `out` and advances past
  // it. False (packer failed, error text in packer.Error()) for truncated or
  // malformed bytes; `out` may then hold a partly read value.
  bool Deserialize(BytePacker& packer, T& out) const {
    if (packer.Failed()) return false;
    return DeserializeValue(packer, out) && !packer.Failed();
  }

  // The number of bytes Serialize writes for `data`, to size buffers first.
  int32_t GetDataSize(const T& data) const { return ValueDataSize(data); }
  using Converter::GetDataSize;

 protected:
  virtual bool SerializeValue(BytePacker& packer, const T& data) const = 0;
  virtual bool DeserializeValue(BytePacker& packer, T& out) const = 0;
  virtual int32_t ValueDataSize(const T& data) const = 0;
};

}  // namespace lan
