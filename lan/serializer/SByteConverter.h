#pragma once
// int8_t as 1 byte, two's complement.

#include <cstdint>
#include <memory>

#include "lan/serializer/FixedWidthConverter.h"

namespace lan {

class SByteConverter final : public FixedWidthConverter<int8_t> {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<SByteConverter>(); }
};

}  // namespace lan
