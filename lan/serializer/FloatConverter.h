#pragma once
// float as its IEEE 754 single bits, 4 bytes big-endian.

#include <cstdint>
#include <memory>

#include "lan/serializer/FixedWidthConverter.h"

namespace lan {

class FloatConverter final : public FixedWidthConverter<float> {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<FloatConverter>(); }
};

}  // namespace lan
