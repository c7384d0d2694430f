#pragma once
// Vector4: presence byte 01, then x, y, z, w as big-endian floats (17 bytes); null is 00.

#include <memory>

#include "lan/serializer/FloatVectorConverter.h"
#include "lan/serializer/Vector4.h"

namespace lan {

class Vector4Converter final : public FloatVectorConverter<Vector4, &Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w> {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<Vector4Converter>(); }
};

}  // namespace lan
