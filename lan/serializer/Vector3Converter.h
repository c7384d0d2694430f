#pragma once
// Vector3: presence byte 01, then x, y, z as big-endian floats (13 bytes); null is 00.

#include <memory>

#include "lan/serializer/FloatVectorConverter.h"
#include "lan/serializer/Vector3.h"

namespace lan {

class Vector3Converter final : public FloatVectorConverter<Vector3, &Vector3::x, &Vector3::y, &Vector3::z> {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<Vector3Converter>(); }
};

}  // namespace lan
