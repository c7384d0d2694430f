#pragma once
// Vector2: presence byte 01, then x, y as big-endian floats (9 bytes); null is 00.

#include <memory>

#include "lan/serializer/FloatVectorConverter.h"
#include "lan/serializer/Vector2.h"

namespace lan {

class Vector2Converter final : public FloatVectorConverter<Vector2, &Vector2::x, &Vector2::y> {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<Vector2Converter>(); }
};

}  // namespace lan
