#pragma once
// int32_t as a zigzag varint of 1 to 5 bytes.

#include <cstdint>
#include <memory>

#include "lan/serializer/VarintConverter.h"

namespace lan {

class VarIntConverter final : public VarintConverter<int32_t> {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<VarIntConverter>(); }
};

}  // namespace lan
