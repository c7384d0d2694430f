#pragma once
// bool as 1 byte: 01 for true, 00 for false; any byte but 01 reads as false.

#include <cstdint>
#include <memory>

#include "lan/serializer/FixedWidthConverter.h"

namespace lan {

class BoolConverter final : public FixedWidthConverter<bool> {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<BoolConverter>(); }
};

}  // namespace lan
