#pragma once
// int16_t as a zigzag varint of 1 to 3 bytes: -1 is 01, 1 is 02, -32768 is FF FF 03.

#include <cstdint>
#include <memory>

#include "lan/serializer/VarintConverter.h"

namespace lan {

class VarShortConverter final : public VarintConverter<int16_t> {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<VarShortConverter>(); }
};

}  // namespace lan
