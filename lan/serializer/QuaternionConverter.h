#pragma once
// Quaternion: presence byte 01, then x, y, z, w as big-endian floats (17 bytes); null is 00.

#include <memory>

#include "lan/serializer/FloatVectorConverter.h"
#include "lan/serializer/Quaternion.h"

namespace lan {

class QuaternionConverter final : public FloatVectorConverter<Quaternion, &Quaternion::x, &Quaternion::y, &Quaternion::z, &Quaternion::w> {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<QuaternionConverter>(); }
};

}  // namespace lan
