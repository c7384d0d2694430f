#pragma once
// The shape of the vector and quaternion converters: a presence byte 01, then
// the components in order (x, y, z, w), each an IEEE single, big-endian. The
// null form is the byte 00 (any other presence byte reads as present) and
// reads as the zero vector. The size of a value is the constant 1 + 4 per
// component.

#include <cstdint>

#include "lan/serializer/PresenceByteConverter.h"

namespace lan {

template <class T, float T::*... Components>
class FloatVectorConverter
    : public PresenceByteConverter<T, FloatVectorConverter<T, Components...>,
                                   1 + 4 * static_cast<int32_t>(sizeof...(Components))> {
  friend class PresenceByteConverter<T, FloatVectorConverter, FloatVectorConverter::kSize>;

  static bool WriteBody(BytePacker& packer, const T& data) { return (packer.Write(data.*Components) && ...); }
  static bool ReadBody(BytePacker& packer, T& out) { return (packer.ReadFloat(out.*Components) && ...); }
};

}  // namespace lan
