#pragma once
// double as its IEEE 754 double bits, 8 bytes big-endian: 1.0 is 3F F0 00 00 00 00 00 00.

#include <cstdint>
#include <memory>

#include "lan/serializer/FixedWidthConverter.h"

namespace lan {

class DoubleConverter final : public FixedWidthConverter<double> {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<DoubleConverter>(); }
};

}  // namespace lan
